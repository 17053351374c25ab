// SPDX-License-Identifier: GPL-3.0-or-later
// The "DataSource" element and the data-source exchange file.
#include "ViewLoader.h"

#include "DataSource/DataSources.h"
#include "Foundation/Message.h"
#include "Foundation/Revision.h"
#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"

namespace Quarn2D {

namespace {

// Setting numbers are keys, ports, sizes and offsets that sources take as
// whole numbers: six digits would make a key of a million or more name
// another segment, so every number is written to read back exactly.
void saveValue(XmlElement& parent, int id, const DsValue& value)
{
    // Saves a data source as a DataSource element holding its type id, user name, enabled flag,
    // described settings and variables, and rebuilds a source from such an element. The element
    // appears either inside a view file or under the root of a standalone exchange file. Loading
    // creates the source through the DataSources registry by type id, then applies every stored
    // value by its property id.
    XmlElement e("Property");
    e.setAttributeInt("id", id);
    e.setAttributeString("svalue", value.text);
    e.setAttributeDoubleExact("dvalue", value.number);
    parent.appendElement(e);
}

// Missing attributes read as empty text and 0.0.
DsValue loadValue(const XmlElement& e)
{
    DsValue value;
    value.text = e.getAttributeString("svalue", "");
    value.number = e.getAttributeDouble("dvalue", 0.0);
    return value;
}

} // namespace

void ViewLoader::saveDataSource(XmlElement& parent, DataSource& source)
{
    DataSourceInfo* info = source.info();
    XmlElement e("DataSource");
    e.setAttributeInt("id", info->id);
    e.setAttributeString("userName", info->userName);
    e.setAttributeBool("enabled", source.enabled());
    // Only the properties described in the source's info are written, each under its description's
    // id; loading applies every Property id it finds, described or not.
    for (const DsProperty& description : info->properties)
        saveValue(e, description.id(), source.dsProperty(description.id()));
    for (DsVariable& variable : source.variables()) {
        XmlElement v("Variable");
        v.setAttributeString("name", variable.name());
        v.setAttributeString("defaults", variable.dsDefault().text);
        v.setAttributeDoubleExact("defaultd", variable.dsDefault().number);
        v.setAttributeString("output", variable.output());
        for (const DsProperty& description : info->parameterProperties)
            saveValue(v, description.id(), variable.dsProperty(description.id()));
        e.appendElement(v);
    }
    parent.appendElement(e);
}

SmartPtr<DataSource> ViewLoader::loadDataSource(XmlElement& element)
{
    const int id = element.getAttributeInt("id", 0);
    const std::string userName = element.getAttributeString("userName", "");
    // A source without the enabled attribute loads as enabled.
    const bool enabled = element.getAttributeBool("enabled", true);
    SmartPtr<DataSource> source = DataSources::instance().createDataSource(id);
    // An id that no registered type knows yields a null pointer, which is returned to the caller
    // as it is.
    if (source.isNull()) {
        logMsg("ViewLoader::loadDataSource: no data-source type has id %d, source <%s> skipped\n", id,
               userName.c_str());
        return source;
    }
    source->info()->userName = userName;
    source->setEnabled(enabled);
    for (XmlElement child = element.firstElement(); child.valid(); child = child.nextElement()) {
        const std::string name = child.name();
        if (name == "Property")
            source->setDsProperty(child.getAttributeInt("id", 0), loadValue(child));
        else if (name == "Variable")
            loadVariable(child, source);
    }
    return source;
}

void ViewLoader::loadVariable(XmlElement& element, SmartPtr<DataSource> source)
{
    if (source.isNull())
        return;
    // The variable is built on its own and added whole once all its stored properties are set.
    DsVariable variable;
    variable.setName(element.getAttributeString("name", ""));
    DsValue def;
    def.text = element.getAttributeString("defaults", "");
    def.number = element.getAttributeDouble("defaultd", 0.0);
    variable.setDefault(def);
    variable.setOutput(element.getAttributeString("output", ""));
    for (XmlElement child = element.firstElement(); child.valid(); child = child.nextElement())
        if (child.name() == "Property")
            variable.setDsProperty(child.getAttributeInt("id", 0), loadValue(child));
    // Appended directly: addVariable would overwrite the stored values with defaults.
    source->variables().push_back(variable);
}

bool ViewLoader::exportDataSource(const std::string& path, DataSource& source)
{
    XmlDocument document;
    XmlElement root("Quarn2D-Datasource");
    // The version records the writing program's revision; importDataSource does not read it back.
    root.setAttributeString("version", Revision::getRevisionNumber());
    document.appendElement(root);
    saveDataSource(root, source);
    return document.write(path);
}

SmartPtr<DataSource> ViewLoader::importDataSource(const std::string& path)
{
    XmlDocument document;
    // A file that isn't readable XML gives a null source, and so does a root without any
    // DataSource child.
    if (!document.read(path)) {
        logMsg("ViewLoader::importDataSource: <%s> cannot be read as XML, nothing imported\n", path.c_str());
        return SmartPtr<DataSource>();
    }
    SmartPtr<DataSource> result;
    const XmlElement root = document.root();
    if (!root.valid())
        return result;
    // The last "DataSource" of the file decides, even an unusable one.
    for (XmlElement child = root.firstElement(); child.valid(); child = child.nextElement())
        if (child.name() == "DataSource")
            result = loadDataSource(child);
    return result;
}

} // namespace Quarn2D
