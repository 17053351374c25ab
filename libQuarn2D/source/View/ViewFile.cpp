// SPDX-License-Identifier: GPL-3.0-or-later
// View files, data-source exchange files and image renumbering.
#include "View.h"

#include "Foundation/Message.h"
#include "Foundation/MiscString.h"
#include "ViewImporter.h"
#include "ViewLoader.h"

#include <cerrno>
#include <sys/stat.h>

namespace Quarn2D {

bool View::saveView(const std::string& path, bool backup)
{
    ViewLoader loader;
    if (!loader.save(path, this))
        return false;
    // Only a written file may clear the edited flag: otherwise a failed save
    // would let the user close the view and lose the drawing.
    if (!backup) {
        mName = path;
        setEdited(false);
    }
    return true;
}

bool View::loadView(const std::string& path)
{
    mCurrentObjects = &mObjects;
    mCurrentData = &mData;
    mGroupContent = false;
    mObjects.clear();
    mUndoList.clear();
    mRedoList.clear();
    mName = path;

    // Said here in plain words: the readers behind would only report an
    // unreadable archive. Other failures of stat are left to them.
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            logMsg("View::loadView: %s does not exist, the view stays empty\n", path.c_str());
            return false;
        }
    } else if (S_ISDIR(status.st_mode)) {
        logMsg("View::loadView: %s is a folder, the view stays empty\n", path.c_str());
        return false;
    }

    const std::string suffix = Misc::StringSection(path, ".", -1, -1);
    if (suffix == "q2d") {
        ViewLoader loader;
        return loader.load(path, this);
    }
    if (suffix == "q") {
        ViewImporter importer;
        return importer.load(path, this);
    }
    logMsg("View::loadView: unsupported file suffix <%s>\n", suffix.c_str());
    return false;
}

bool View::exportDataSource(const std::string& path, DataSource& source)
{
    ViewLoader loader;
    return loader.exportDataSource(path, source);
}

SmartPtr<DataSource> View::importDataSource(const std::string& path)
{
    ViewLoader loader;
    return loader.importDataSource(path);
}

void View::replaceImageId(unsigned oldId, unsigned newId)
{
    replaceImageId(*mCurrentObjects, oldId, newId);
}

void View::replaceImageId(PtrList<Object>& list, unsigned oldId, unsigned newId)
{
    replaceImageIds(list, std::map<unsigned, unsigned>{{oldId, newId}});
}

void View::replaceImageIds(const std::map<unsigned, unsigned>& ids)
{
    replaceImageIds(*mCurrentObjects, ids);
}

void View::replaceImageIds(PtrList<Object>& list, const std::map<unsigned, unsigned>& ids)
{
    for (SmartPtr<Object>& object : list) {
        PropertyFill fill = object->propertyFill();
        const auto found = ids.find(fill.texture().imageId);
        if (found != ids.end()) {
            PropertyTexture texture = fill.texture();
            texture.imageId = found->second;
            fill.setTexture(texture);
            // The other fields equal the object's own; the image bit must be set.
            fill.setChangedProp(fill.changedProp() | PropertyFill::ChangedImageId);
            object->setPropertyFill(fill);
        }
        replaceImageIds(object->objects(), ids);
    }
}

} // namespace Quarn2D
