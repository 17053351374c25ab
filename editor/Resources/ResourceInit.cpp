// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled into every program that links the editor library: a static
// library's resource objects are left out by the linker unless something
// names them, and this names them.
#include <QtGlobal>

static int registerEditorResources()
{
    Q_INIT_RESOURCE(editor);
    Q_INIT_RESOURCE(icons);
    return 0;
}

static const int kEditorResources = registerEditorResources();
