// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>

// Runs Work(I) for every I below Count on Jobs threads, this one among them; returns when
// all are done. Each I is taken once, in rising order, by whichever thread is free.
void ParallelFor(std::size_t Count, int Jobs, const std::function<void(std::size_t)>& Work);
