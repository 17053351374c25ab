// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's style sheet reader on any bytes. The editor reads the -s
// sheet again whenever the file changes, with the same handler: each input
// is read twice by one handler, as at such a reload.
#include "App/StyleHandler.h"
#include "FuzzEnvironment.h"
#include "FuzzFailure.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuarnFuzz::isolateProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = QString::fromStdString(QuarnFuzz::writeScratchFile("input.css", data, size));
    StyleHandler handler;
    for (int read = 1; read <= 2; ++read) {
        const QString text = handler.readStyle(path);
        // A sheet that grows past the limit keeps the previous style.
        if (text.size() > StyleHandler::kMaxTextSize || text != handler.styleText()) {
            char line[256];
            std::snprintf(line, sizeof line,
                          "StyleSheetFuzz: read %d gave %lld characters, not the style the handler keeps", read,
                          static_cast<long long>(text.size()));
            QuarnFuzz::fail(line);
        }
    }
    return 0;
}
