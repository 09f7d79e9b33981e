/*
 * Parses a tab-separated place table into records that keep position, population, Web Mercator
 * coordinates and the byte offset of their line, then builds a bucket index over one-degree cells
 * and a ranking by population. nearest scans only the cells that a circle of maxKm can touch,
 * ranks candidates by a flat distance and confirms the winner on the sphere. Names are not stored
 * per place: field rescans the kept text from the line offset on each call, so load must run
 * before any lookup and the text stays held for as long as the index is used.
 */
#include "PlaceTable.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Rows cover floored latitudes -90..89 and columns floored longitudes -180..179, so cell indexes
// run from 0 to 64799.
constexpr int rows = 180;
constexpr int columns = 360;
// 2π·6371.0088/360 ≈ 111.195; used to turn maxKm into a span of latitude degrees.
constexpr double kmPerDegree = 111.195;  // along a meridian, mean Earth radius

// A table line: latitude, longitude, population, country code, then city,
// state and country in English, in Korean and in Japanese.
constexpr int englishColumn = 4;

// Columns after the English ones where the language's names start.
int languageOffset(const QString& language) {
    // Counted from englishColumn: the Korean city is column 7 and the Japanese city column 10,
    // each followed by its state and country.
    if (language == QLatin1String("ko")) return 3;
    if (language == QLatin1String("ja")) return 6;
    return 0;
}

// Great-circle distance on the mean-radius sphere; min(1.0, …) keeps rounding from pushing sqrt(h)
// past 1, where asin would give NaN.
double haversineKm(double lat1, double lon1, double lat2, double lon2) {
    const double r = M_PI / 180.0;
    const double a = std::sin((lat2 - lat1) * r / 2), b = std::sin((lon2 - lon1) * r / 2);
    const double h = a * a + std::cos(lat1 * r) * std::cos(lat2 * r) * b * b;
    return 2 * 6371.0088 * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace

// Latitude 90 would give row 180 and is clamped to 179; longitude 180 gives 360 % 360 = 0 and
// wraps to the -180 column; -180.5 gives -1, then 359. Example: (37.5, 127.0) is row 127, column
// 307, cell 127·360 + 307 = 46027.
int PlaceTable::cellOf(double latitude, double longitude) {
    const int row = std::clamp(int(std::floor(latitude + 90.0)), 0, rows - 1);
    int column = int(std::floor(longitude + 180.0)) % columns;
    if (column < 0) column += columns;
    return row * columns + column;
}

// Keeps its own copy of the text because field reads names back through Place::line. Lines whose
// first three fields are not numbers, or whose coordinates are out of range, are skipped without
// notice.
bool PlaceTable::load(const QByteArray& table) {
    text = table;
    places.clear();
    const char* data = text.constData();
    const int size = text.size();
    for (int start = 0; start < size;) {
        int end = text.indexOf('\n', start);
        if (end < 0) end = size;
        // Latitude, longitude and population lead the line.
        int fieldStart = start;
        double values[3] = {};
        int found = 0;
        // Stops after the third field; i == end treats the line end as a separator, so a line of
        // exactly three fields still counts.
        for (int i = start; i <= end && found < 3; ++i) {
            if (i == end || data[i] == '\t') {
                bool ok = false;
                values[found] =
                    QByteArray::fromRawData(data + fieldStart, i - fieldStart).toDouble(&ok);
                // A non-numeric field leaves found below 3, so a header or broken line is dropped.
                if (!ok) break;
                ++found;
                fieldStart = i + 1;
            }
        }
        if (found == 3 && std::abs(values[0]) <= 90 && std::abs(values[1]) <= 180) {
            Place p;
            p.latitude = float(values[0]);
            p.longitude = float(values[1]);
            // A negative population is stored as 0.
            p.population = quint32(std::max(0.0, values[2]));
            // Clamped to the Mercator limit so y stays in [0, 1] and the log stays finite.
            // Example: latitude 0 and longitude 0 give x = 0.5 and y = 0.5.
            const double sine = std::sin(std::clamp(values[0], -85.0511, 85.0511) * M_PI / 180.0);
            p.x = float((values[1] + 180.0) / 360.0);
            p.y = float(0.5 - std::log((1 + sine) / (1 - sine)) / (4 * M_PI));
            p.line = start;
            places.append(p);
        }
        // end + 1 steps past the newline; for the last line end == size ends the loop.
        start = end + 1;
    }

    // Grid: count per cell, then fill (a compact bucket list).
    cellStart = QVector<int>(rows * columns + 1, 0);
    // Counting sort: each count goes into the next slot, and the prefix sum makes cellStart[c] the
    // first slot of cell c. Example: counts 2, 0, 3 become starts 0, 2, 2, 5.
    for (const Place& p : places) ++cellStart[cellOf(p.latitude, p.longitude) + 1];
    for (int c = 0; c < rows * columns; ++c) cellStart[c + 1] += cellStart[c];
    cellPlaces = QVector<int>(places.size());
    // A running copy of the starts, advanced per cell, so places within a cell stay in table
    // order.
    QVector<int> fill = cellStart;
    for (int i = 0; i < places.size(); ++i)
        cellPlaces[fill[cellOf(places[i].latitude, places[i].longitude)]++] = i;

    populationOrder.resize(places.size());
    for (int i = 0; i < places.size(); ++i) populationOrder[i] = i;
    // Stable, so places of equal population keep table order.
    std::stable_sort(populationOrder.begin(), populationOrder.end(),
                     [this](int a, int b) { return places[a].population > places[b].population; });
    return !places.isEmpty();
}

int PlaceTable::nearest(double latitude, double longitude, double maxKm, double* km) const {
    if (places.isEmpty() || !std::isfinite(latitude) || !std::isfinite(longitude) ||
        std::abs(latitude) > 90)
        return -1;
    // Maps the longitude into [-180, 180]: 370 becomes 10 and 190 becomes -170.
    longitude = std::remainder(longitude, 360.0);

    // The cells that a circle of maxKm around the position can touch.
    const double latSpan = maxKm / kmPerDegree;
    const double south = latitude - latSpan, north = latitude + latSpan;
    const int row0 = std::clamp(int(std::floor(south + 90.0)), 0, rows - 1);
    const int row1 = std::clamp(int(std::floor(north + 90.0)), 0, rows - 1);
    // Degrees of longitude shrink toward the poles, so the span is widened by the cosine of the
    // band's latitude furthest from the equator.
    const double widest = std::max(std::abs(south), std::abs(north));
    const double cosWidest = widest >= 90 ? 0 : std::cos(widest * M_PI / 180.0);
    int column0 = 0, columnCount = columns;
    // When the band reaches a pole, or the span would be 179 degrees or more either way, all 360
    // columns are scanned. Example: 100 km at (37.5, 127): latSpan ≈ 0.899, rows 126..128, cos
    // 38.4° ≈ 0.783, lonSpan ≈ 1.148, columns 305..308, twelve cells.
    if (cosWidest > 1e-6) {
        const double lonSpan = latSpan / cosWidest;
        if (lonSpan < 179) {
            column0 = int(std::floor(longitude - lonSpan + 180.0));
            columnCount = int(std::floor(longitude + lonSpan + 180.0)) - column0 + 1;
        }
    }

    // Ranked by a flat-earth distance at the position's latitude (exact enough
    // within 100 km); the winner's distance is then measured on the sphere.
    const double cosLat = std::cos(latitude * M_PI / 180.0);
    int best = -1;
    double bestD2 = std::numeric_limits<double>::max();
    for (int row = row0; row <= row1; ++row)
        for (int k = 0; k < std::min(columnCount, columns); ++k) {
            // column0 can be negative or above 359 near the antimeridian; the double modulo wraps
            // -1 to 359.
            const int column = ((column0 + k) % columns + columns) % columns;
            const int cell = row * columns + column;
            for (int j = cellStart[cell]; j < cellStart[cell + 1]; ++j) {
                const Place& p = places[cellPlaces[j]];
                const double dLat = p.latitude - latitude;
                // remainder takes the shorter way round, so places across the antimeridian compare
                // by their real gap; cosLat scales longitude degrees to latitude degree lengths.
                const double dLon = std::remainder(p.longitude - longitude, 360.0) * cosLat;
                const double d2 = dLat * dLat + dLon * dLon;
                // Strictly less, so on a tie the place scanned first stays.
                if (d2 < bestD2) {
                    bestD2 = d2;
                    best = cellPlaces[j];
                }
            }
        }
    if (best < 0) return -1;
    const double distance =
        haversineKm(latitude, longitude, places[best].latitude, places[best].longitude);
    // The flat winner is rejected when its distance on the sphere exceeds maxKm.
    if (distance > maxKm) return -1;
    if (km) *km = distance;
    return best;
}

// Walks from the line start past column tabs and returns the text up to the next tab or newline as
// UTF-8; empty when the line ends before that column or the index is out of range.
QString PlaceTable::field(int index, int column) const {
    if (index < 0 || index >= places.size()) return QString();
    const char* data = text.constData();
    int at = places[index].line;
    for (int c = 0; c < column; ++c) {
        while (at < text.size() && data[at] != '\t' && data[at] != '\n') ++at;
        if (at >= text.size() || data[at] == '\n') return QString();
        ++at;
    }
    int end = at;
    while (end < text.size() && data[end] != '\t' && data[end] != '\n') ++end;
    return QString::fromUtf8(data + at, end - at);
}

QString PlaceTable::name(int index, const QString& language) const {
    const int offset = languageOffset(language);
    // An empty translated field falls back to English, as does any language other than ko and ja.
    const QString own = offset ? field(index, englishColumn + offset) : QString();
    return own.isEmpty() ? field(index, englishColumn) : own;
}

// City, state and country each fall back to English on their own, and a part equal to one already
// taken is dropped, so "A, A, B" becomes "A, B".
QString PlaceTable::address(int index, const QString& language) const {
    if (index < 0 || index >= places.size()) return QString();
    const int offset = languageOffset(language);
    QStringList parts;
    for (int k = 0; k < 3; ++k) {
        QString part = offset ? field(index, englishColumn + offset + k) : QString();
        if (part.isEmpty()) part = field(index, englishColumn + k);
        if (!part.isEmpty() && !parts.contains(part)) parts << part;
    }
    if (offset) {  // Korean and Japanese write the largest unit first
        // Reversed so the country comes first, joined by blanks instead of commas.
        std::reverse(parts.begin(), parts.end());
        return parts.join(QLatin1Char(' '));
    }
    return parts.join(QLatin1String(", "));
}
