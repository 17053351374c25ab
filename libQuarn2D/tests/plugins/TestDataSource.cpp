// SPDX-License-Identifier: GPL-3.0-or-later
// A data-source plug-in for the registry tests. The build gives each copy
// its type id and name, and can leave out the entry point or make it
// return null.
#include "DataSource/DataSource.h"

namespace {

class TestDataSource : public Quarn2D::DataSource
{
public:
    TestDataSource()
    {
        mInfo.name = QUARN_TEST_DS_NAME;
        mInfo.userName = "TestDs";
        mInfo.id = QUARN_TEST_DS_ID;
        mInfo.create = &TestDataSource::create;
        Quarn2D::DsProperty setting;
        setting.setId(0);
        setting.setName("Greeting");
        setting.setDefault(Quarn2D::DsValue{"hello", 0.0});
        addProperty(setting);
        Quarn2D::DsProperty parameter;
        parameter.setId(0);
        parameter.setName("Scale");
        parameter.setType(Quarn2D::DsNumber);
        addParameterProperty(parameter);
    }

    static Quarn2D::DataSource* create() { return new TestDataSource; }
};

} // namespace

#ifndef QUARN_TEST_DS_NO_ENTRY
extern "C" __attribute__((visibility("default"))) Quarn2D::DataSource* dsInfo()
{
#ifdef QUARN_TEST_DS_NULL
    return nullptr;
#else
    return new TestDataSource;
#endif
}
#endif
