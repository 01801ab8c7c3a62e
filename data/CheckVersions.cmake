# SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# cmake -DVERSION=x.y.z -DMETAINFO=file -DCHANGELOG=file -P CheckVersions.cmake
# Fails unless the metainfo's first (newest) release and the changelog's first entry
# are VERSION.
file(READ ${METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" found "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${METAINFO}: the newest release is '${CMAKE_MATCH_1}', not ${VERSION}")
endif()
file(STRINGS ${CHANGELOG} first LIMIT_COUNT 1)
string(REGEX MATCH "^pixmark \\(([^)]*)\\)" found "${first}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG}: the newest entry is '${CMAKE_MATCH_1}', not ${VERSION}")
endif()
