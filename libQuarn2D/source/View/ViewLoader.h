// SPDX-License-Identifier: GPL-3.0-or-later
// Writes and reads the ".q2d" view file and the data-source exchange file.
#pragma once

#include "Model/Actions/ActionThreshold.h"
#include "DataSource/DataSource.h"
#include "Model/Helper.h"
#include "Model/Object.h"
#include "Foundation/PtrList.h"
#include "Foundation/SmartPtr.h"
#include "Model/Actions/Transformation.h"
#include "Model/Workspace.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct zip zip_t;
typedef struct zip_source zip_source_t;

namespace Quarn2D {

class Action;
class View;
class XmlElement;

// Lives for one save, load, export or import. A view file is untrusted:
// every entry is read up to a size cap and the element readers stop at a
// nesting depth.
class ViewLoader
{
public:
    // Largest "View.xml" read: far above the ~1 KB an object takes, so a
    // view of 100,000 objects with actions fits many times over.
    static constexpr size_t kMaxXmlBytes = size_t(256) << 20;
    // Largest PNG entry read (the image store still checks the pixel size).
    static constexpr size_t kMaxImageBytes = size_t(256) << 20;
    // Largest font entry, and how many font entries one load installs.
    static constexpr size_t kMaxFontBytes = size_t(64) << 20;
    static constexpr int kMaxFontEntries = 64;
    // What one load extracts from its font entries in all, kept or not: a
    // view's fonts take a few MB, one with large CJK fonts some tens.
    static constexpr size_t kMaxFontTotalBytes = size_t(64) << 20;
    // Nesting the element readers follow (groups, action, threshold and
    // transformation containers).
    static constexpr int kMaxDepth = 512;

    ViewLoader();
    virtual ~ViewLoader();
    ViewLoader(const ViewLoader&) = delete;
    ViewLoader& operator=(const ViewLoader&) = delete;

    // Writes the whole archive beside path and renames it over path; false
    // (previous file intact) when it cannot be written.
    bool save(const std::string& path, View* view);
    // True when "View.xml" was read and parsed.
    bool load(const std::string& path, View* view);

    void saveObjects(PtrList<Object>& list, XmlElement* parent);
    void loadObject(PtrList<Object>& list, XmlElement* element);
    void loadView(XmlElement* viewElement, View* view);
    void loadHelpers(XmlElement& element);
    void loadParameters(XmlElement* element, Object* object);
    // a * 1000000 + b * 1000 + c of "a.b.c"; -1 when the text has no three
    // numeric sections.
    static int versionId(const std::string& version);

    // Action and transformation elements.
    void saveTransformations(XmlElement& parent, Object& object);
    void saveActions(XmlElement& parent, Object& object);
    void loadTransformations(XmlElement* element, Object* object);
    void loadTransformationParameter(XmlElement* element, SmartPtr<Transformation> transformation);
    void loadActions(XmlElement* element, Object* object);
    void loadActionParameter(XmlElement* element, SmartPtr<Action> action);
    void loadActionThresholds(XmlElement* element, ActionThreshold& thresholds);

    // Data-source element and exchange file.
    void saveDataSource(XmlElement& parent, DataSource& source);
    SmartPtr<DataSource> loadDataSource(XmlElement& element);
    void loadVariable(XmlElement& element, SmartPtr<DataSource> source);
    bool exportDataSource(const std::string& path, DataSource& source);
    SmartPtr<DataSource> importDataSource(const std::string& path);

    // Archive being written by save: entries in the order added. An empty
    // byte vector adds nothing and succeeds.
    bool addToZipFile(const std::string& name, const std::vector<char>& bytes);
    // A file from disk (up to kMaxFontBytes), under a UTF-8 entry name.
    bool addToZipFile(const std::string& name, const std::string& filePath);
    // Reading: the entry (case ignored) up to maxBytes; false when missing,
    // too large or unreadable.
    bool readFromZipFile(const std::string& path, const std::string& name, std::vector<char>& out,
                         size_t maxBytes);
    bool readFromZipFile(const std::string& path, const std::string& name, std::string& out, size_t maxBytes);
    // The entry (exact case) into a new file at destination, replacing what
    // is there without following a link; false on failure.
    bool copyFileFromZip(const std::string& path, const std::string& name, const std::string& destination,
                         size_t maxBytes);
    // Entries whose directory part is exactly dir, in archive order.
    std::vector<std::string> getFilesFromZipDir(const std::string& path, const std::string& dir);

    const std::set<unsigned>& imageIds() const { return mImageIds; }
    const std::map<std::string, std::string>& fonts() const { return mFonts; }

private:
    void loadObject(PtrList<Object>& list, XmlElement* element, int depth);
    void loadTransformations(XmlElement* element, Object* object, int depth);
    void loadActions(XmlElement* element, Object* object, int depth);
    void loadActionThresholds(XmlElement* element, ActionThreshold& thresholds, int depth);
    // Its element under parent, with its children, transformations and actions.
    void saveObject(Object& object, XmlElement* parent);
    void saveHelpers(XmlElement& parent, const std::list<Helper>& list);
    void saveEditor(XmlElement& parent, const Workspace& workspace);
    // Transformations, actions and the two flags of a loaded object.
    void loadObjectExtras(XmlElement* element, Object* object);
    void loadEditor(XmlElement& element, View* view);
    // The texts of files up to 4.0.8 drew their glyphs with the line colour.
    void convertOldText(Object& text);
    void collectFont(Object& text);
    void installFonts(const std::string& path);
    void loadImages(const std::string& path, View* view);

    // The read side keeps one archive open for the whole load.
    zip_t* openForReading(const std::string& path);
    void closeReading();
    // Index of the entry; -1 when missing.
    long long locate(const std::string& path, const std::string& name, bool ignoreCase);
    // The archive and the index of the entry (exact case); null after a line
    // when either is missing.
    zip_t* openEntry(const std::string& path, const std::string& name, long long& index);
    // Reads the opened entry into out up to maxBytes; false on any failure.
    template <typename Bytes>
    bool readEntry(zip_t* archive, long long index, const std::string& name, Bytes& out, size_t maxBytes);
    template <typename Bytes>
    bool readZipEntry(const std::string& path, const std::string& name, Bytes& out, size_t maxBytes);
    // A font entry (exact case) up to kMaxFontBytes and what is left of
    // budget; budget loses what the reading inflated.
    bool readFontEntry(const std::string& path, const std::string& name, std::vector<char>& out, size_t& budget);
    // The bytes as a new file renamed over destination; false after a line.
    static bool writeReplacing(const std::string& destination, const std::vector<char>& data);
    // Adds the bytes without copying them; the archive keeps them until it is closed.
    bool addEntry(const std::string& name, std::string&& bytes);
    // Keeps the bytes until the archive is closed and adds them under name;
    // the entry's index, or -1 after a diagnostic line.
    long long addKept(const std::string& name, std::string&& bytes, unsigned flags);
    bool beginArchive();
    bool finishArchive(std::string& bytes);
    void discardArchive();

    View* mView = nullptr;
    std::set<unsigned> mImageIds;
    std::map<std::string, std::string> mFonts;
    std::string mVersion;
    // The objects of each "Geometry" element, read ahead of the walk that
    // places them in the view.
    std::list<PtrList<Object>> mGeometries;

    zip_t* mWriteArchive = nullptr;
    zip_source_t* mWriteSource = nullptr;
    // The bytes of the added entries, alive until the archive is closed.
    std::list<std::string> mWriteBuffers;

    zip_t* mReadArchive = nullptr;
    bool mReadFailed = false;
    std::string mReadPath;
    std::unordered_map<std::string, long long> mLowerNames;
};

} // namespace Quarn2D
