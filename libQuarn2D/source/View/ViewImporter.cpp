// SPDX-License-Identifier: GPL-3.0-or-later
// The old binary view file: field readers, header, configuration, record
// loop, data-source block and the rebinding of action variables.
#include "ViewImporter.h"

#include "DataSource/DataSources.h"
#include "Foundation/Message.h"
#include "View.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace Quarn2D {

namespace {

// Smallest byte counts of the counted items, to test counts against the
// bytes left before anything is read or allocated for them.
constexpr long long kSourceBytes = 16;    // type, two counts, variable count
// A 4-byte index followed by a 64-byte text field.
constexpr long long kSettingBytes = 4 + 64;
// A 4-byte type followed by 64-byte name and default fields.
constexpr long long kVariableBytes = 4 + 64 + 64;
constexpr long long kParameterBytes = 8; // number and length

// Indexed by the stored number 0 to 9 for the second parameter of type-1 sources.
const double kFrequencies[10] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0};

DsValue textValue(const std::string& text)
{
    DsValue value;
    value.text = text;
    // strtod reads only the leading number, so text that does not start with a number gives 0.
    value.number = std::strtod(text.c_str(), nullptr);
    return value;
}

DsValue numberValue(double number)
{
    DsValue value;
    value.text = DataSource::numberText(number);
    value.number = number;
    return value;
}

} // namespace

// ---- Field readers and checks ---------------------------------------------------

void ViewImporter::fail(const char* format, ...)
{
    // Only the first failure is logged. Every reader checks mFailed, so after it the import reads
    // nothing more.
    if (mFailed)
        return;
    mFailed = true;
    // vsnprintf cuts messages longer than 1023 characters.
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    logMsg("%s", line);
}

long long ViewImporter::bytesLeft(FILE* file)
{
    // The size is measured once per handle and cached, and the position is restored after the seek
    // to the end. If the size cannot be found, mSize is 0 and no bytes count as left.
    if (file != mSizeOf) {
        const long at = std::ftell(file);
        mSize = 0;
        if (at >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
            mSize = std::ftell(file);
            std::fseek(file, at, SEEK_SET);
        }
        mSizeOf = file;
    }
    const long at = std::ftell(file);
    // A failed ftell or a position past the size gives 0 rather than a negative count.
    if (at < 0 || mSize < at)
        return 0;
    return mSize - at;
}

bool ViewImporter::fits(FILE* file, long long count, long long each, const char* where, const char* what)
{
    if (mFailed)
        return false;
    // Zero and negative counts pass, so loops that run while i < count then do nothing.
    if (count <= 0)
        return true;
    const long long left = bytesLeft(file);
    // Divided, not multiplied: count * each may pass 64 bits.
    if (count > left / std::max(each, 1LL)) {
        fail("ViewImporter::%s: %s %lld needs more than the %lld bytes left in the file, import stops\n",
             where, what, count, left);
        return false;
    }
    return true;
}

int ViewImporter::VGetFInt(FILE* file)
{
    unsigned char b[4];
    if (mFailed || std::fread(b, 1, 4, file) != 4)
        return -1;
    // The bytes are read big-endian: 00 00 01 2E give 302. A short read returns -1, which the
    // record loop also takes as its end marker.
    const uint32_t u = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    return static_cast<int32_t>(u);
}

float ViewImporter::VGetFFloat(FILE* file)
{
    unsigned char b[4];
    if (mFailed || std::fread(b, 1, 4, file) != 4)
        return 0.0f;
    const uint32_t u = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    float value = 0.0f;
    static_assert(sizeof value == sizeof u, "float must be 32 bits");
    // memcpy moves the bits into the float unchanged. A short read gives 0.0.
    std::memcpy(&value, &u, sizeof value);
    return value;
}

std::string ViewImporter::VGetFString(FILE* file, int n)
{
    if (n < 0) {
        fail("ViewImporter::VGetFString: negative string length %d, import stops\n", n);
        return std::string();
    }
    if (mFailed || n == 0)
        return std::string();
    // Never more than the file holds, whatever n says.
    const size_t size = static_cast<size_t>(std::min<long long>(n, bytesLeft(file)));
    std::string bytes(size, '\0');
    const size_t got = size ? std::fread(&bytes[0], 1, size, file) : 0;
    bytes.resize(got);
    const size_t end = bytes.find('\0');
    if (end != std::string::npos)
        bytes.resize(end);
    return bytes;
}

std::string ViewImporter::countedString(FILE* file, long long length, const char* where)
{
    if (mFailed)
        return std::string();
    if (length < 0) {
        fail("ViewImporter::%s: negative string length %lld, import stops\n", where, length);
        return std::string();
    }
    // The length test comes first so that the cast below stays in int range. When fits refuses, it
    // has already logged, and this fail then does nothing.
    if (length > INT32_MAX || !fits(file, length, 1, where, "string length")) {
        fail("ViewImporter::%s: string length %lld is beyond the end of the file, import stops\n", where,
             length);
        return std::string();
    }
    return VGetFString(file, static_cast<int>(length));
}

void ViewImporter::skip(FILE* file, long long bytes)
{
    if (mFailed || bytes <= 0)
        return;
    // The seek is clamped to the bytes left, so it never passes the end.
    const long long n = std::min(bytes, bytesLeft(file));
    std::fseek(file, static_cast<long>(n), SEEK_CUR);
}

bool ViewImporter::toInt(float value, int& out, const char* where)
{
    // float(INT_MAX) rounds up to 2^31, so the upper test is strict.
    if (!std::isfinite(value) || value < -2147483648.0f || value >= 2147483648.0f) {
        fail("ViewImporter::%s: %f is not a whole number in the int range, import stops\n", where,
             static_cast<double>(value));
        out = 0;
        return false;
    }
    // The cast truncates toward zero, so 127.5 gives 127.
    out = static_cast<int>(value);
    return true;
}

unsigned char ViewImporter::channel(float value)
{
    int whole = 0;
    // Example: 1.0 gives 255 and 0.5 gives 127. Only the low 8 bits are kept, so 2.0 gives 510 &
    // 0xFF = 254.
    if (!toInt(value * 255.0f, whole, "channel"))
        return 0;
    return static_cast<unsigned char>(static_cast<unsigned>(whole) & 0xFFu);
}

Color ViewImporter::readColor(FILE* file)
{
    const float r = VGetFFloat(file);
    const float g = VGetFFloat(file);
    const float b = VGetFFloat(file);
    const float a = VGetFFloat(file);
    // The file stores the channels in the order red, green, blue, alpha.
    return Color(channel(r), channel(g), channel(b), channel(a));
}

// ---- File, header and records -----------------------------------------------------

bool ViewImporter::load(const std::string& path, View* view)
{
    logMsg("ViewImporter::load <%s>\n", path.c_str());
    if (!view) {
        logMsg("ViewImporter::load: no view given, nothing imported\n");
        return false;
    }
    // The unique_ptr closes the file on every return path.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        logMsg("ViewImporter::load: <%s> cannot be opened, nothing imported\n", path.c_str());
        return false;
    }
    FILE* f = file.get();
    // The state is reset at each load so one importer can read several files.
    mFailed = false;
    mDepth = 0;
    mSizeOf = nullptr;

    // The 30-byte header is read only to be logged.
    const std::string header = VGetFString(f, 30);
    mMajor = VGetFInt(f);
    mMinor = VGetFInt(f);
    // Example: versions 3 and 2 give 302, and only 302 to 304 are accepted. long long keeps
    // extreme values from overflowing.
    const long long revision = static_cast<long long>(mMajor) * 100 + mMinor;
    mRevision = revision >= INT32_MIN && revision <= INT32_MAX ? static_cast<int>(revision) : -1;
    if (revision < 302 || revision > 304) {
        logMsg("ViewImporter wrong revision %d.%d\n", mMajor, mMinor);
        mSizeOf = nullptr;
        return false;
    }
    logMsg("ViewImporter::load header <%s> %d.%d %d\n", header.c_str(), mMajor, mMinor, mRevision);

    // The configuration block follows the version directly, before any record.
    loadConfig(f, view);
    while (!mFailed) {
        const int type = VGetFInt(f);
        logMsg("Type %d\n", type);
        if (type == -1)
            break;
        // Type 20 is a data-source block. Any other type goes to loadElement with a fresh Outline,
        // into the top-level objects.
        if (type == 20) {
            loadData(f, view);
        } else {
            Outline outline;
            loadElement(f, type, view->objects(), outline);
        }
    }
    // The handle is closed on return; a later one may reuse its address.
    mSizeOf = nullptr;
    // The failed check printed its line; what was read before stays.
    if (mFailed)
        return false;
    // The name index is reset so names from an earlier load are not used. Rebinding runs after all
    // records, when every source is known.
    mSourceNames.clear();
    mSourceNamesBuilt = false;
    calcVariables(view, view->objects());
    return true;
}

void ViewImporter::loadConfig(FILE* file, View* view)
{
    const float x = VGetFFloat(file);
    const float y = VGetFFloat(file);
    const float width = VGetFFloat(file);
    const float height = VGetFFloat(file);
    const float red = VGetFFloat(file);
    const float green = VGetFFloat(file);
    const float blue = VGetFFloat(file);
    // The four ints after the colour are read and discarded, which skips 16 bytes.
    for (int i = 0; i < 4; ++i)
        VGetFInt(file);

    // The workspace geometry is set even after a failed read; only the colour is guarded.
    Workspace& workspace = view->data()->mWorkspace;
    workspace.setX(x);
    workspace.setY(y);
    workspace.setWidth(width);
    workspace.setHeight(height);
    logMsg("ViewImporter::loadConfig wx %f\n", static_cast<double>(x));
    logMsg("ViewImporter::loadConfig wy %f\n", static_cast<double>(y));
    logMsg("ViewImporter::loadConfig width %f\n", static_cast<double>(width));
    logMsg("ViewImporter::loadConfig height %f\n", static_cast<double>(height));
    logMsg("ViewImporter::loadConfig r %f\n", static_cast<double>(red));
    logMsg("ViewImporter::loadConfig g %f\n", static_cast<double>(green));
    logMsg("ViewImporter::loadConfig b %f\n", static_cast<double>(blue));
    const unsigned char r = channel(red);
    const unsigned char g = channel(green);
    const unsigned char b = channel(blue);
    // The alpha channel is always 255.
    if (!mFailed)
        workspace.setBackgroundColor(Color(r, g, b, 255));
}

// ---- Data sources ------------------------------------------------------------------

void ViewImporter::loadData(FILE* file, View* view)
{
    const int sourceCount = VGetFInt(file);
    logMsg("nr of datasources %d\n", sourceCount);
    if (!fits(file, sourceCount, kSourceBytes, "loadData", "source count"))
        return;
    for (int s = 0; s < sourceCount && !mFailed; ++s) {
        const int type = VGetFInt(file);
        const int dataParamCount = VGetFInt(file);
        const int varParamCount = VGetFInt(file);
        // Types 606 and 2 are both created as registry type 5, which is also the fallback.
        const int registryType = type == 606 || type == 2 ? 5 : type;

        SmartPtr<DataSource> source = DataSources::instance().createDataSource(registryType);
        if (source.isNull()) {
            logMsg("Error datasource %d not found, replacing bei Int datasource !\n", registryType);
            source = DataSources::instance().createDataSource(5);
            if (source.isNull()) {
                fail("ViewImporter::loadData: no internal-variable source can be made, import stops\n");
                return;
            }
        }
        // The source is appended before its settings are read, so a failure partway through leaves
        // a partly filled source in the view.
        view->dataSources().append(source);

        if (!fits(file, dataParamCount, kSettingBytes, "loadData", "setting count"))
            return;
        for (int i = 0; i < dataParamCount && !mFailed; ++i) {
            const int index = VGetFInt(file);
            const std::string value = VGetFString(file, 64);
            logMsg("DataSource Para %d <%s>\n", index, value.c_str());
            // The stored index is only logged; settings are set by their position i.
            source->setDsProperty(i, textValue(value));
        }

        const int variableCount = VGetFInt(file);
        logMsg("DataSource Para  type %d nrDataPara %d nrVarPara %d nv %d\n", type, dataParamCount,
               varParamCount, variableCount);
        // Each variable takes at least 132 bytes plus 8 per parameter, and a negative parameter
        // count counts as 0. Example: 2 parameters give 148.
        const long long perVariable = kVariableBytes + kParameterBytes * std::max(varParamCount, 0);
        if (!fits(file, variableCount, perVariable, "loadData", "variable count"))
            return;
        for (int v = 0; v < variableCount && !mFailed; ++v) {
            const int vtype = VGetFInt(file);
            const std::string name = VGetFString(file, 64);
            const std::string defaultText = VGetFString(file, 64);
            logMsg("Variable <%s> vtype %d\n", name.c_str(), vtype);
            DsVariable variable;
            variable.setName(name);
            variable.setDefault(textValue(defaultText));
            // For registry type 4, vtype becomes property 1. Parameter 1 in the loop below writes
            // property 1 again.
            if (registryType == 4)
                variable.setDsProperty(1, numberValue(vtype));

            for (int a = 0; a < varParamCount && !mFailed; ++a) {
                const int number = VGetFInt(file);
                const int length = VGetFInt(file);
                const std::string text = countedString(file, length, "loadData");
                if (mFailed)
                    return;
                // A formula such as "a+b" is stored as "int (a+b)".
                if (type == 6 && vtype == 6) {
                    // Old formulas gave whole numbers; the text itself reads as 0.
                    variable.setDsProperty(a, textValue("int (" + text + ")"));
                } else {
                    if (a == 0 && type == 2)
                        variable.setDefault(textValue(text));
                    // Empty text falls back to the stored number.
                    variable.setDsProperty(a, text.empty() ? numberValue(number) : textValue(text));
                    // Example: number 3 sets property 1 to 0.1. Outside 0 to 9, the value set just
                    // above is kept.
                    if (a == 1 && type == 1 && number >= 0 && number <= 9)
                        variable.setDsProperty(1, numberValue(kFrequencies[number]));
                }
                logMsg("Variable Parameter %d: %d <%s>\n", a, number, text.c_str());
            }
            source->variables().push_back(variable);
        }
    }
}

// ---- Rebinding -----------------------------------------------------------------------

void ViewImporter::calcVariables(View* view, PtrList<Object>& list)
{
    for (SmartPtr<Object>& object : list) {
        for (SmartPtr<Action>& action : object->actions()) {
            ActionParameter parameter = action->actionParameter();
            const std::string name = dataSourceName(view, parameter.variable);
            if (name.empty())
                continue;
            // Example: a variable "speed" in a source whose user name is "Motor" becomes
            // "Motor.speed". An empty name leaves the action unchanged.
            parameter.variable = name + "." + parameter.variable;
            action->setActionParameter(parameter);
        }
        // The actions of child objects are rebound too.
        calcVariables(view, object->objects());
    }
}

std::string ViewImporter::dataSourceName(View* view, const std::string& variableName)
{
    // One index for the whole rebinding: a file may hold many actions and
    // variables, and the registry hands out its table by value.
    if (!mSourceNamesBuilt) {
        mSourceNamesBuilt = true;
        // The index is built on first use and maps each variable name to its source's user name.
        // emplace keeps the first source for a duplicate name, and an unknown type gives an empty
        // name, so that variable is not rebound.
        const std::map<int, DataSourceInfo> types = DataSources::instance().dataSources();
        for (SmartPtr<DataSource>& source : view->dataSources()) {
            const auto found = types.find(source->info()->id);
            const std::string name = found != types.end() ? found->second.userName : std::string();
            for (const DsVariable& variable : source->variables())
                mSourceNames.emplace(variable.name(), name);
        }
    }
    const auto it = mSourceNames.find(variableName);
    return it != mSourceNames.end() ? it->second : std::string();
}

// ---- Geometry helpers ------------------------------------------------------------------

void ViewImporter::calcCg(int anchor, double& cx, double& cy, double& cz)
{
    // Anchors 1 to 8 run clockwise from top-left as unit offsets, and 9 is the centre: anchor 3
    // gives (0.5, 0.5). An anchor out of range leaves the outputs untouched.
    static const double at[9][2] = {{-0.5, 0.5}, {0.0, 0.5},   {0.5, 0.5},   {0.5, 0.0}, {0.5, -0.5},
                                    {0.0, -0.5}, {-0.5, -0.5}, {-0.5, 0.0}, {0.0, 0.0}};
    if (anchor < 1 || anchor > 9)
        return;
    cx = at[anchor - 1][0];
    cy = at[anchor - 1][1];
    cz = 0.0;
}

void ViewImporter::calcMinMax(std::vector<glm::vec2>& points, float& xMin, float& xMax, float& yMin,
                              float& yMax)
{
    // With no points the outputs are left untouched, so calcCenter then gives (0, 0).
    if (points.empty())
        return;
    xMin = xMax = points[0].x;
    yMin = yMax = points[0].y;
    for (const glm::vec2& p : points) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
}

void ViewImporter::calcCenter(std::vector<glm::vec2>& points, float& cx, float& cy)
{
    float xMin = 0.0f, xMax = 0.0f, yMin = 0.0f, yMax = 0.0f;
    calcMinMax(points, xMin, xMax, yMin, yMax);
    cx = xMin + (xMax - xMin) * 0.5f;
    cy = yMin + (yMax - yMin) * 0.5f;
}

double ViewImporter::normalizeAngle(double a)
{
    // Examples: -30 gives 330, -400 gives 320, 750 gives 30 and 720 gives 0, while 360 stays.
    // Results lie in 0 to 360.
    if (a < 0.0)
        a = a + 360.0 * std::trunc(1.0 - a / 360.0);
    if (a > 360.0)
        a = a - 360.0 * std::trunc((a - 360.0) / 360.0 + 1.0);
    return a;
}

} // namespace Quarn2D
