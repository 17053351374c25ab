// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the old binary ".q" view file into a View; there is no writer.
#pragma once

#include "Model/Actions/ActionThreshold.h"
#include "Foundation/Color.h"
#include "Model/Object.h"
#include "Foundation/PtrList.h"
#include "Foundation/SmartPtr.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn2D {

class View;

// Lives for one import. Fields are big-endian ints and floats and fixed or
// counted strings, with no record lengths. An old file is untrusted: every
// length and count read from it is checked against the bytes left, and the
// first failed check stops the import (what was read before stays).
class ViewImporter
{
public:
    // The box of one imported element.
    struct Outline
    {
        float xMin = 0.0f;
        float xMax = 0.0f;
        float yMin = 0.0f;
        float yMax = 0.0f;
    };

    // Groups inside groups beyond this depth stop the import.
    static constexpr int kMaxDepth = 256;

    ViewImporter() = default;
    virtual ~ViewImporter() = default;
    ViewImporter(const ViewImporter&) = delete;
    ViewImporter& operator=(const ViewImporter&) = delete;

    // True when the revision was accepted and the records were read up to the
    // end of the file; false when the file cannot be opened, its revision is
    // not 302..304, or a length, count or value failed a check.
    bool load(const std::string& path, View* view);

    // Field readers. VGetFInt gives -1 and VGetFFloat 0 when the file ends;
    // VGetFString reads at most the bytes left (missing ones count as zero).
    int VGetFInt(FILE* file);
    float VGetFFloat(FILE* file);
    std::string VGetFString(FILE* file, int n);

    void loadConfig(FILE* file, View* view);
    void loadData(FILE* file, View* view);
    // The action blocks of revisions 303 and 304, and of revision 302.
    void loadActions(FILE* file, SmartPtr<Object> object);
    void loadActions_302(FILE* file, SmartPtr<Object> object);
    // One element record (after its type) into list, with its box in outline.
    void loadElement(FILE* file, int type, PtrList<Object>& list, Outline& outline);

    // Prefixes every action variable that names a variable of one of the
    // view's sources with that source type's registered name and a point.
    void calcVariables(View* view, PtrList<Object>& list);
    // The registered name of the type of the first source with that variable;
    // empty when none has it. The sources must not change between calls.
    std::string dataSourceName(View* view, const std::string& variableName);

    // Offset of anchor 1..9 from the centre of a unit box; other anchors
    // leave the outputs alone.
    static void calcCg(int anchor, double& cx, double& cy, double& cz);
    // Bounds of the points; an empty list leaves the outputs alone.
    static void calcMinMax(std::vector<glm::vec2>& points, float& xMin, float& xMax, float& yMin,
                           float& yMax);
    static void calcCenter(std::vector<glm::vec2>& points, float& cx, float& cy);
    // Degrees brought into 0..360, both ends included.
    static double normalizeAngle(double degrees);

    int revision() const { return mRevision; }
    bool failed() const { return mFailed; }

private:
    // Stops the import with one diagnostic line; later reads give defaults.
    void fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    long long bytesLeft(FILE* file);
    // False (and the import stops) when count items of at least each bytes
    // cannot fit in what is left; a count of zero or less always fits.
    bool fits(FILE* file, long long count, long long each, const char* where, const char* what);
    // A string whose length was read from the file: negative or longer than
    // the rest of the file stops the import.
    std::string countedString(FILE* file, long long length, const char* where);
    void skip(FILE* file, long long bytes);
    // Old channel 0..1 to a byte: times 255 in single precision, truncated,
    // low 8 bits.
    unsigned char channel(float value);
    Color readColor(FILE* file);
    void readStyle(FILE* file, PropertyLine& line, PropertyFill& fill);
    bool toInt(float value, int& out, const char* where);

    void loadActionBlock(FILE* file, SmartPtr<Object> object, bool layout302);
    void loadAction(FILE* file, Object& object, bool layout302);
    ActionThreshold loadThresholds(FILE* file);

    void loadRectangle(FILE* file, int type, PtrList<Object>& list, const std::string& name, Outline& outline);
    void loadImage(FILE* file, PtrList<Object>& list, const std::string& name, Outline& outline);
    void loadPolyline(FILE* file, int type, PtrList<Object>& list, const std::string& name, Outline& outline);
    void loadLine(FILE* file, PtrList<Object>& list, const std::string& name, Outline& outline);
    void loadEllipse(FILE* file, int type, PtrList<Object>& list, const std::string& name, Outline& outline);
    void loadText(FILE* file, PtrList<Object>& list, const std::string& name, Outline& outline);
    void loadGroup(FILE* file, PtrList<Object>& list, const std::string& name, Outline& outline);
    // The action block of the file's revision.
    void loadObjectActions(FILE* file, SmartPtr<Object> object);
    // Name, centre of the corners and rotation of a rectangle or image.
    void placeRectangle(Object& object, const glm::vec2* corners, const std::string& name,
                        bool rotated, Outline& outline);
    // Points (absolute), centre, box, then the points made relative.
    void placePolygon(Object& object, const std::vector<glm::vec2>& points, bool closed,
                      const std::string& name, Outline& outline);
    static void boxOf(const Object& object, Outline& outline);

    int mMajor = 0;
    int mMinor = 0;
    int mRevision = 0;

    bool mFailed = false;
    int mDepth = 0;
    // Size of the file the readers last measured.
    FILE* mSizeOf = nullptr;
    long long mSize = 0;
    // Variable name to source name, for one rebinding (dataSourceName).
    std::unordered_map<std::string, std::string> mSourceNames;
    bool mSourceNamesBuilt = false;
};

} // namespace Quarn2D
