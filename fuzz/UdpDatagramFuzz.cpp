// SPDX-License-Identifier: GPL-3.0-or-later
// The UDP source's decoder, without a socket: the settings, the field
// definitions and the datagrams all come from the input (view files carry
// the first two, the network the last).
#include "DataSource/DataSourceUdp.h"
#include "DataSource/DsFieldDecoder.h"
#include "FuzzEnvironment.h"
#include "UdpFuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Quarn2D;

namespace {

const char* const Untouched = "untouched";

DsValue number(double n)
{
    // The text as a view file would carry it; the decoder reads the number.
    return DsValue{DataSource::numberText(n), n};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuarnFuzz::isolateProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QuarnFuzz::UdpInput input = QuarnFuzz::UdpInput::decode(data, size);

    DataSourceUdp source;
    source.setDsProperty(DataSourceUdp::SettingSize, number(input.size));
    source.setDsProperty(DataSourceUdp::SettingEndian, number(input.endian));
    for (const QuarnFuzz::UdpField& field : input.fields) {
        DsVariable variable;
        variable.setName("v");
        source.addVariable(variable);
        DsVariable& added = source.variables().back();
        added.setDsProperty(DataSourceUdp::ParamOffset, number(field.offset));
        added.setDsProperty(DataSourceUdp::ParamType, number(field.type));
        added.setDsProperty(DataSourceUdp::ParamStringSize, number(field.stringSize));
        added.value() = DsValue{Untouched, 0.0};
    }
    source.readSettings();
    if (source.bufferSize() < 0 || source.bufferSize() > DataSourceUdp::MaxSize)
        __builtin_trap();

    for (const std::string& datagram : input.datagrams) {
        source.decodeDatagram(datagram.data(), datagram.size());
        // A text field lies inside the buffer and keeps its last byte for the end.
        for (DsVariable& variable : source.variables()) {
            int64_t kind = 0;
            const bool text = DsFieldDecoder::settingInteger(variable.dsProperty(DataSourceUdp::ParamType).number,
                                                             DataSourceUdp::String, DataSourceUdp::String, kind);
            const std::string& value = variable.value().text;
            if (text && value != Untouched && value.size() >= static_cast<size_t>(source.bufferSize()))
                __builtin_trap();
        }
    }
    return 0;
}
