// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QFileDialog;
class QWidget;

// A file dialog that asks for a name to save as ("save as"), named ObjectName, owned by
// Parent. The caller sets the file types.
QFileDialog* NewSaveDialog(QWidget* Parent, const char* ObjectName);
