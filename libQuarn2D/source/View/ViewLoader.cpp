// SPDX-License-Identifier: GPL-3.0-or-later
// The ".q2d" view file: the "View.xml" outline, objects, images and fonts.
#include "ViewLoader.h"

#include "Model/Ellipse.h"
#include "Resources/Font.h"
#include "Resources/FontContainer.h"
#include "Model/Group.h"
#include "Resources/ImageContainer.h"
#include "Foundation/Message.h"
#include "Foundation/MiscFile.h"
#include "Foundation/MiscString.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "Foundation/Revision.h"
#include "Foundation/StandardLocations.h"
#include "Resources/TempFontFolder.h"
#include "Model/Text.h"
#include "View.h"
#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

namespace Quarn2D {

namespace {

const Color kFaint(1, 1, 1, 1);

std::string imageEntryName(unsigned id)
{
    char name[32];
    std::snprintf(name, sizeof name, "Images/Image%04u.png", id);
    return name;
}

std::string dateText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// A little more than an object of a process display prints; pages reserved
// beyond what is printed are never touched.
const size_t kReservedBytesPerObject = 1024;

size_t objectCount(const PtrList<Object>& list)
{
    size_t count = 0;
    for (const SmartPtr<Object>& object : list)
        count += 1 + objectCount(object->objects());
    return count;
}

// A font entry becomes a file of the temporary font folder: only a plain
// file name may name it.
bool plainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

} // namespace

// ---- Saving -------------------------------------------------------------------

bool ViewLoader::save(const std::string& path, View* view)
{
    if (!view) {
        logMsg("ViewLoader::save: no view given, nothing written\n");
        return false;
    }
    mView = view;
    mImageIds.clear();
    mFonts.clear();

    std::string text;
    {
        XmlDocument document;
        XmlElement root("Quarn2D");
        root.setAttributeString("version", Revision::getRevisionNumber());
        document.appendElement(root);
        XmlElement viewElement("View");
        viewElement.setAttributeString("date", dateText());
        viewElement.setAttributeString("name", path);
        root.appendElement(viewElement);

        ViewData* data = view->data();
        saveHelpers(viewElement, data->mHelpers);
        saveEditor(viewElement, data->mWorkspace);
        for (SmartPtr<DataSource>& source : data->mDataSources)
            saveDataSource(viewElement, *source);

        XmlElement geometry("Geometry");
        viewElement.appendElement(geometry);
        // While the view runs its objects hold what the actions wrote this
        // frame (line widths, ellipse angles, node positions): the file gets
        // the drawing as designed, restored on a copy the way stopView does.
        PtrList<Object> designed;
        PtrList<Object>* objects = &view->objects();
        if (view->runMode()) {
            designed = objects->clone();
            view->restoreRuntimeActions(designed);
            objects = &designed;
        }
        // One top-level object at a time: the tree of a large view would
        // take tens of megabytes that the allocator hands back and faults in
        // again at every save.
        // Room for the whole text at once: growing it copies megabytes into
        // fresh pages at every doubling.
        text.reserve(kReservedBytesPerObject * objectCount(*objects));
        auto next = objects->begin();
        const bool printed = document.writeToBuffer(text, geometry, [&] {
            if (next == objects->end())
                return false;
            saveObject(**next, &geometry);
            return ++next != objects->end();
        });
        if (!printed)
            return false;
    }

    if (!beginArchive())
        return false;
    if (!addEntry("View.xml", std::move(text))) {
        discardArchive();
        return false;
    }

    ImageContainer& images = ImageContainer::instance();
    for (unsigned id : mImageIds) {
        SmartPtr<Image> image = images.getImage(id);
        if (image.isNull()) {
            logMsg("ViewLoader::save: image %u is not in the image store, not stored\n", id);
            continue;
        }
        // The empty image a missing or broken entry left behind has nothing
        // to keep: loading the file without its entry stores it again under
        // the same id, so the textures keep pointing where they did.
        if (image->byteCount() == 0) {
            logMsg("ViewLoader::save: image %u holds no pixels, left out of <%s>\n", id, path.c_str());
            continue;
        }
        std::vector<char> png;
        // An image with pixels that cannot be encoded would be lost from the file.
        if (!image->saveToPngBuffer(png) || !addToZipFile(imageEntryName(image->id()), png)) {
            logMsg("ViewLoader::save: image %u cannot be stored, <%s> not written\n", id, path.c_str());
            discardArchive();
            return false;
        }
    }
    // A font that cannot be read is left out; the text falls back on another machine.
    for (const auto& font : mFonts)
        addToZipFile("Fonts/" + font.first, font.second);

    std::string archive;
    if (!finishArchive(archive))
        return false;
    return Misc::writeFileAtomic(path, archive);
}

void ViewLoader::saveHelpers(XmlElement& parent, const std::list<Helper>& list)
{
    XmlElement helpers("Helpers");
    for (const Helper& helper : list) {
        XmlElement e("Helper");
        e.setAttributeDouble("pos", static_cast<double>(helper.position));
        e.setAttributeInt("type", helper.type);
        helpers.appendElement(e);
    }
    parent.appendElement(helpers);
}

void ViewLoader::saveEditor(XmlElement& parent, const Workspace& w)
{
    XmlElement editor("Editor");
    editor.setAttributeDouble("x", w.x());
    editor.setAttributeDouble("y", w.y());
    editor.setAttributeDouble("width", w.width());
    editor.setAttributeDouble("height", w.height());
    editor.setAttributeColor("color", w.backgroundColor());
    editor.setAttributeDouble("gridSpace", w.gridSpace());
    editor.setAttributeInt("subGrids", w.subGrids());
    editor.setAttributeColor("gridColor1", w.gridColor1());
    editor.setAttributeColor("gridColor2", w.gridColor2());
    editor.setAttributeInt("gridSize1", w.gridSizeThickness1());
    editor.setAttributeInt("gridSize2", w.gridSizeThickness2());
    editor.setAttributeInt("gridType", w.gridType());
    editor.setAttributeBool("alignGrid", w.alignGrid());
    editor.setAttributeBool("alignHelper", w.alignHelper());
    editor.setAttributeBool("alignObject", w.alignObject());
    editor.setAttributeDouble("snapSpace", w.snapSpace());
    parent.appendElement(editor);
}

void ViewLoader::saveObjects(PtrList<Object>& list, XmlElement* parent)
{
    for (SmartPtr<Object>& object : list)
        saveObject(*object, parent);
}

void ViewLoader::saveObject(Object& object, XmlElement* parent)
{
    std::unique_ptr<XmlElement> element(object.save(parent));
    if (!element || !element->valid())
        return;
    element->setAttributeBool("visibleOn", object.visibleEnabled());
    element->setAttributeBool("editOn", object.editEnabled());
    const unsigned imageId = object.propertyFill().texture().imageId;
    if (imageId != 0)
        mImageIds.insert(imageId);
    if (object.type() == ObjectText)
        collectFont(object);
    if (object.type() == ObjectGroup)
        saveObjects(object.objects(), element.get());
    saveTransformations(*element, object);
    saveActions(*element, object);
}

void ViewLoader::collectFont(Object& text)
{
    const PropertyText p = text.propertyText();
    FontContainer& store = FontContainer::instance();
    // The store answers an unknown family with its fallback font: embedding
    // that under the text's family would hand another machine a wrong font.
    const int held = store.styles(p.family);
    if (held == 0 || (p.style != -1 && (held & p.style) == 0))
        return;
    const std::string file = store.font(p.family, p.style).file();
    if (file.empty())
        return;
    const size_t slash = file.rfind('/');
    mFonts[slash == std::string::npos ? file : file.substr(slash + 1)] = file;
}

// ---- Loading ------------------------------------------------------------------

bool ViewLoader::load(const std::string& path, View* view)
{
    if (!view) {
        logMsg("ViewLoader::load: no view given, nothing loaded\n");
        return false;
    }
    mView = view;
    mImageIds.clear();
    mFonts.clear();
    mVersion.clear();
    mGeometries.clear();

    installFonts(path);

    // A string keeps the text terminated for the parser, whatever the entry ends with.
    std::string text;
    if (!readFromZipFile(path, "View.xml", text, kMaxXmlBytes) || text.empty()) {
        logMsg("ViewLoader::load: <%s> has no readable View.xml, nothing loaded\n", path.c_str());
        closeReading();
        return false;
    }
    // The objects are read one at a time: the parser's tree of a whole large
    // view takes tens of megabytes that are faulted in at every load.
    XmlDocument document;
    if (!document.readOutline(std::move(text), {"View", "Geometry"})) {
        logMsg("ViewLoader::load: View.xml of <%s> does not parse, nothing loaded\n", path.c_str());
        closeReading();
        return false;
    }
    const XmlElement root = document.root();
    if (!root.valid()) {
        logMsg("ViewLoader::load: View.xml of <%s> has no root element, nothing loaded\n", path.c_str());
        closeReading();
        return false;
    }
    mVersion = root.getAttributeString("version", "");
    std::printf("load <%s> Version: %s\n", path.c_str(), mVersion.c_str());
    // Every object is parsed before the view takes anything from the file.
    for (size_t i = 0; i < document.partCount(); ++i) {
        PtrList<Object>& objects = mGeometries.emplace_back();
        if (!document.readPart(i, [&](XmlElement& e) { loadObject(objects, &e); })) {
            logMsg("ViewLoader::load: View.xml of <%s> does not parse, nothing loaded\n", path.c_str());
            closeReading();
            return false;
        }
    }
    for (XmlElement child = root.firstElement(); child.valid(); child = child.nextElement())
        if (child.name() == "View")
            loadView(&child, view);

    loadImages(path, view);
    closeReading();
    return true;
}

void ViewLoader::installFonts(const std::string& path)
{
    const std::vector<std::string> entries = getFilesFromZipDir(path, "Fonts");
    if (entries.empty())
        return;
    const std::string folder = StandardLocations::tempFontPath();
    TempFontFolder& temp = TempFontFolder::instance();
    size_t budget = kMaxFontTotalBytes;
    int installed = 0;
    for (const std::string& entry : entries) {
        const std::string name = entry.substr(entry.rfind('/') + 1);
        if (!plainFileName(name)) {
            logMsg("ViewLoader::load: font entry <%s> is not a plain file name, skipped\n", entry.c_str());
            continue;
        }
        if (installed >= kMaxFontEntries) {
            logMsg("ViewLoader::load: more than %d font entries, <%s> and the rest skipped\n", kMaxFontEntries,
                   entry.c_str());
            break;
        }
        // Only what the font store reads: it takes ".ttf" and ".TTF" files
        // whose face names a family.
        const std::string suffix = Misc::StringSection(name, ".", -1, -1);
        if (suffix != "ttf" && suffix != "TTF") {
            logMsg("ViewLoader::load: font entry <%s> is not a TrueType file, skipped\n", entry.c_str());
            continue;
        }
        std::vector<char> data;
        if (!readFontEntry(path, entry, data, budget))
            continue;
        if (!Font::usable(data.data(), data.size())) {
            logMsg("ViewLoader::load: font entry <%s> is not a font the store can use, skipped\n", entry.c_str());
            continue;
        }
        temp.claim(name);
        if (writeReplacing(folder + name, data))
            ++installed;
    }
    if (installed > 0) {
        // The rescan takes in what other programs extracted too.
        temp.claimAll();
        FontContainer::instance().scanFonts();
    }
}

void ViewLoader::loadImages(const std::string& path, View* view)
{
    // The whole map first: renumbering one id at a time could merge a
    // texture into an image renumbered just before it.
    std::map<unsigned, unsigned> renumbered;
    ImageContainer& store = ImageContainer::instance();
    for (unsigned id : mImageIds) {
        SmartPtr<Image> image(new Image);
        image->setId(id);
        std::vector<char> png;
        const std::string name = imageEntryName(id);
        // A missing or broken entry still stores the empty image, so the
        // texture never points at an unrelated image of the store.
        if (readFromZipFile(path, name, png, kMaxImageBytes) && !image->readFromPngBuffer(png))
            logMsg("ViewLoader::load: <%s> is not a usable PNG, texture %u left empty\n", name.c_str(), id);
        const unsigned stored = store.add(image);
        if (stored != 0 && stored != id)
            renumbered[id] = stored;
    }
    if (!renumbered.empty())
        view->replaceImageIds(renumbered);
}

void ViewLoader::loadView(XmlElement* viewElement, View* view)
{
    if (!viewElement || !viewElement->valid() || !view)
        return;
    for (XmlElement child = viewElement->firstElement(); child.valid(); child = child.nextElement()) {
        const std::string name = child.name();
        if (name == "Editor") {
            loadEditor(child, view);
        } else if (name == "Helpers") {
            loadHelpers(child);
        } else if (name == "DataSource") {
            SmartPtr<DataSource> source = loadDataSource(child);
            if (!source.isNull())
                view->dataSources().append(source);
        } else if (name == "Geometry") {
            if (!mGeometries.empty()) {
                view->objects().splice(view->objects().end(), mGeometries.front());
                mGeometries.pop_front();
            }
            for (XmlElement e = child.firstElement(); e.valid(); e = e.nextElement())
                loadObject(view->objects(), &e);
        }
    }
}

void ViewLoader::loadEditor(XmlElement& e, View* view)
{
    Workspace& w = view->data()->mWorkspace;
    w.setX(e.getAttributeDouble("x", 0.0));
    w.setY(e.getAttributeDouble("y", 0.0));
    w.setWidth(e.getAttributeDouble("width", 0.0));
    w.setHeight(e.getAttributeDouble("height", 0.0));
    w.setBackgroundColor(e.getAttributeColor("color", kFaint));
    w.setGridSpace(e.getAttributeDouble("gridSpace", 0.0));
    w.setSubGrids(e.getAttributeInt("subGrids", 0));
    w.setGridColor1(e.getAttributeColor("gridColor1", kFaint));
    w.setGridColor2(e.getAttributeColor("gridColor2", kFaint));
    w.setGridSizeThickness1(e.getAttributeInt("gridSize1", 0));
    w.setGridSizeThickness2(e.getAttributeInt("gridSize2", 0));
    // Only the two known values may become the enum: any other int is not a
    // value of it, and the grid drawing would branch on it.
    const int gridType = e.getAttributeInt("gridType", 0);
    if (gridType != Workspace::EGridPoints && gridType != Workspace::EGridLines)
        logMsg("ViewLoader::loadEditor: grid type %d is unknown, points used\n", gridType);
    w.setGridType(gridType == Workspace::EGridLines ? Workspace::EGridLines : Workspace::EGridPoints);
    w.setAlignGrid(e.getAttributeBool("alignGrid", false));
    w.setAlignHelper(e.getAttributeBool("alignHelper", false));
    w.setAlignObject(e.getAttributeBool("alignObject", false));
    w.setSnapSpace(e.getAttributeDouble("snapSpace", 0.0));
    if (!(w.width() >= 10.0))
        w.setWidth(10.0);
    if (!(w.height() >= 10.0))
        w.setHeight(10.0);
}

void ViewLoader::loadHelpers(XmlElement& element)
{
    if (!mView)
        return;
    std::list<Helper>& helpers = mView->data()->mHelpers;
    helpers.clear();
    for (XmlElement child = element.firstElement(); child.valid(); child = child.nextElement()) {
        if (child.name() != "Helper")
            continue;
        const int type = child.getAttributeInt("type", 0);
        const float position = static_cast<float>(child.getAttributeDouble("pos", 0.0));
        if (type == Helper::EHorizontal || type == Helper::EVertical)
            helpers.emplace_back(static_cast<Helper::EHelperType>(type), position);
    }
}

void ViewLoader::loadObject(PtrList<Object>& list, XmlElement* element)
{
    loadObject(list, element, 0);
}

void ViewLoader::loadObject(PtrList<Object>& list, XmlElement* element, int depth)
{
    if (!element || !element->valid())
        return;
    if (depth > kMaxDepth) {
        logMsg("ViewLoader::loadObject: groups nested deeper than %d, the deeper ones skipped\n", kMaxDepth);
        return;
    }
    const std::string name = element->name();
    SmartPtr<Object> object;
    if (name == "Group") {
        SmartPtr<Object> group(new Group);
        group->load(element);
        for (XmlElement child = element->firstElement(); child.valid(); child = child.nextElement())
            loadObject(group->objects(), &child, depth + 1);
        loadObjectExtras(element, group.get());
        static_cast<Group*>(group.get())->recalcGroupLater();
        object = group;
    } else if (name == "Rectangle" || name == "Ellipse" || name == "Text" || name == "Polygon") {
        if (name == "Rectangle")
            object = SmartPtr<Object>(new Rectangle);
        else if (name == "Ellipse")
            object = SmartPtr<Object>(new Ellipse);
        else if (name == "Text")
            object = SmartPtr<Object>(new Text);
        else
            object = SmartPtr<Object>(new Polygon);
        object->load(element);
        loadObjectExtras(element, object.get());
    } else {
        return;
    }
    // Every kind can carry a texture, as on saving. Files store ids as int:
    // a larger one is malformed and would wrap the store's id counter to 0.
    const unsigned imageId = object->propertyFill().texture().imageId;
    if (imageId > static_cast<unsigned>(INT_MAX))
        logMsg("ViewLoader::loadObject: image id %u is not a valid id, its image is not loaded\n", imageId);
    else if (imageId != 0)
        mImageIds.insert(imageId);
    list.append(object);
    if (name == "Text") {
        // A file without a usable version counts as current.
        const int id = versionId(mVersion);
        if (id >= 0 && id <= versionId("4.0.8"))
            convertOldText(*object);
    }
}

void ViewLoader::loadObjectExtras(XmlElement* element, Object* object)
{
    loadTransformations(element, object);
    loadActions(element, object);
    loadParameters(element, object);
}

void ViewLoader::loadParameters(XmlElement* element, Object* object)
{
    if (!element || !element->valid() || !object)
        return;
    object->setVisibleEnabled(element->getAttributeBool("visibleOn", true));
    object->setEditEnabled(element->getAttributeBool("editOn", true));
}

void ViewLoader::convertOldText(Object& text)
{
    PropertyLine line = text.propertyLine();
    PropertyFill fill = text.propertyFill();
    line.setLineType(PropertyLine::LineNone);
    line.setChangedProp(PropertyLine::ChangedLineType);
    fill.setColor(line.color());
    fill.setChangedProp(PropertyFill::ChangedColor);
    text.setPropertyLine(line);
    text.setPropertyFill(fill);
    for (SmartPtr<Action>& action : text.actions())
        if (action->type() == ActionLineColor)
            action->setType(ActionFillColor);
}

int ViewLoader::versionId(const std::string& version)
{
    long long sections[3] = {0, 0, 0};
    const char* p = version.c_str();
    for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        errno = 0;
        const long long value = std::strtoll(p, &end, 10);
        if (end == p)
            return -1;
        // Clamped so that the sum below cannot overflow.
        sections[i] = value < -100000 ? -100000 : (value > 100000 ? 100000 : value);
        if (i < 2) {
            const char* dot = std::strchr(end, '.');
            if (!dot)
                return -1;
            p = dot + 1;
        }
    }
    const long long id = sections[0] * 1000000 + sections[1] * 1000 + sections[2];
    // A negative version is still a version, older than any release.
    if (id < 0)
        return 0;
    return id > INT_MAX ? INT_MAX : static_cast<int>(id);
}

} // namespace Quarn2D
