// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource.h"

#include <cmath>
#include <cstdio>

namespace Quarn2D {

DataSource::DataSource() = default;

DataSource::~DataSource() = default;

DataSourceInfo* DataSource::info()
{
    return &mInfo;
}

void DataSource::startView() {}

void DataSource::stopView() {}

void DataSource::calculate() {}

void DataSource::addProperty(DsProperty description)
{
    // A repeated id resets the current value to the new default, but the earlier description also
    // stays in the list.
    mSettings[description.id()] = description.dsDefault();
    mInfo.properties.push_back(std::move(description));
}

void DataSource::addParameterProperty(DsProperty description)
{
    // These settings have no value on the source itself; addVariable copies their defaults into
    // each variable.
    mInfo.parameterProperties.push_back(std::move(description));
}

void DataSource::setDsProperty(int id, DsValue value)
{
    // Setting an id that was never registered creates it.
    mSettings[id] = std::move(value);
}

DsValue DataSource::dsProperty(int id)
{
    // The value is returned by copy, so changing the result leaves the stored setting untouched.
    return mSettings[id];
}

void DataSource::addVariable(DsVariable variable)
{
    // Only parameter properties registered before this call reach the variable. Their defaults
    // overwrite any values the variable already carried.
    for (const DsProperty& parameter : mInfo.parameterProperties)
        variable.setDsProperty(parameter.id(), parameter.dsDefault());
    mVariables.push_back(std::move(variable));
}

int DataSource::roundSetting(double number, int lo, int hi)
{
    // Clamp before converting: a double beyond int's range does not convert.
    if (std::isnan(number) || number <= lo)
        return lo;
    if (number >= hi)
        return hi;
    // For example, roundSetting(7.6, 0, 10) gives 8, while roundSetting(1e20, 0, 10) returns 10
    // before any conversion is attempted.
    return static_cast<int>(std::round(number));
}

std::string DataSource::numberText(double number)
{
    char small[64];
    // snprintf returns the full length even when it truncates. For example, 1e70 prints 71 integer
    // digits plus ".000000", which exceeds 64 characters.
    const int n = std::snprintf(small, sizeof small, "%f", number);
    if (n < 0)
        return std::string();
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    // Large magnitudes print every integer digit.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%f", number);
    text.resize(static_cast<size_t>(n));
    return text;
}

} // namespace Quarn2D
