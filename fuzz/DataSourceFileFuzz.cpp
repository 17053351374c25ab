// SPDX-License-Identifier: GPL-3.0-or-later
// The data-source exchange file reader on any bytes. A source that imports
// must export, and the exported file must import again as the same source,
// every number to the bit: what the dialog saves is what it read.
#include "DataSource/DataSource.h"
#include "FuzzEnvironment.h"
#include "View/View.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

using namespace Quarn2D;

namespace {

// A "nan" text keeps no payload: any two NaNs are the same number.
bool sameNumber(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameValue(const DsValue& a, const DsValue& b)
{
    return a.text == b.text && sameNumber(a.number, b.number);
}

bool sameSource(DataSource& a, DataSource& b)
{
    if (a.info()->id != b.info()->id || a.info()->userName != b.info()->userName || a.enabled() != b.enabled() ||
        a.variables().size() != b.variables().size())
        return false;
    for (const DsProperty& d : a.info()->properties)
        if (!sameValue(a.dsProperty(d.id()), b.dsProperty(d.id())))
            return false;
    for (size_t i = 0; i < a.variables().size(); ++i) {
        DsVariable& v = a.variables()[i];
        DsVariable& w = b.variables()[i];
        if (v.name() != w.name() || !sameValue(v.dsDefault(), w.dsDefault()) || v.output() != w.output())
            return false;
        for (const DsProperty& d : a.info()->parameterProperties)
            if (!sameValue(v.dsProperty(d.id()), w.dsProperty(d.id())))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuarnFuzz::isolateProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = QuarnFuzz::writeScratchFile("input.qds", data, size);
    View view;
    SmartPtr<DataSource> source = view.importDataSource(path);
    if (source.isNull())
        return 0;
    const std::string again = QuarnFuzz::scratchHome() + "/again.qds";
    if (!view.exportDataSource(again, *source))
        __builtin_trap();
    SmartPtr<DataSource> back = view.importDataSource(again);
    if (back.isNull() || !sameSource(*source, *back))
        __builtin_trap();
    return 0;
}
