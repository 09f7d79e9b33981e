// Build-time generator of the place table that the offline reverse geocoder
// and the locally drawn tiles read. It links Debian's libgeonames, whose city
// list (GeoNames, CC-BY-4.0) comes with Korean and Japanese names through
// gettext; the viewer itself does not link the library.
//
//   geonames_places dump OUT            the cities in the process language
//                                       (run with LC_ALL=C.UTF-8 LANGUAGE=xx)
//   geonames_places merge EN KO JA OUT  one table from the three dumps
//
// Table lines (UTF-8, tab-separated): latitude, longitude, population,
// country code, then city, state and country in English, Korean and
// Japanese; a Korean or Japanese field is empty where it equals the English.
#include <geonames.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string clean(const char* text) {
    std::string s = text ? text : "";
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

int dump(const char* path) {
    std::setlocale(LC_ALL, "");
    std::ofstream out(path, std::ios::binary);
    const int n = geonames_get_n_cities();
    for (int i = 0; i < n; ++i) {
        GeonamesCity* city = geonames_get_city(i);
        if (!city) continue;
        char position[64];
        std::snprintf(position, sizeof position, "%.4f\t%.4f", geonames_city_get_latitude(city),
                      geonames_city_get_longitude(city));
        out << position << '\t' << geonames_city_get_population(city) << '\t'
            << clean(geonames_city_get_country_code(city)) << '\t'
            << clean(geonames_city_get_name(city)) << '\t' << clean(geonames_city_get_state(city))
            << '\t' << clean(geonames_city_get_country(city)) << '\n';
        geonames_city_free(city);
    }
    out.close();
    if (n <= 0 || !out) {
        std::fprintf(stderr, "geonames_places: no cities written to %s\n", path);
        return 1;
    }
    return 0;
}

std::vector<std::vector<std::string>> readDump(const char* path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        size_t start = 0;
        for (;;) {
            const size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (fields.size() == 7) rows.push_back(fields);
    }
    return rows;
}

int merge(const char* en, const char* ko, const char* ja, const char* path) {
    const auto english = readDump(en), korean = readDump(ko), japanese = readDump(ja);
    if (english.empty() || english.size() != korean.size() || english.size() != japanese.size()) {
        std::fprintf(stderr, "geonames_places: dumps differ or are empty (%zu, %zu, %zu)\n",
                     english.size(), korean.size(), japanese.size());
        return 1;
    }
    std::ofstream out(path, std::ios::binary);
    size_t translated = 0;
    for (size_t i = 0; i < english.size(); ++i) {
        const auto& e = english[i];
        out << e[0] << '\t' << e[1] << '\t' << e[2] << '\t' << e[3];
        for (int f = 4; f < 7; ++f) out << '\t' << e[f];
        for (const auto* other : {&korean[i], &japanese[i]})
            for (int f = 4; f < 7; ++f) {
                const bool same = (*other)[f] == e[f];
                translated += !same;
                out << '\t' << (same ? std::string() : (*other)[f]);
            }
        out << '\n';
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "geonames_places: cannot write %s\n", path);
        return 1;
    }
    // Without the translations (libgeonames-common) every name would be English.
    if (translated == 0) {
        std::fprintf(stderr, "geonames_places: no Korean or Japanese names found\n");
        return 1;
    }
    std::printf("geonames_places: %zu places, %zu translated names\n", english.size(), translated);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "dump" && argc == 3) return dump(argv[2]);
    if (mode == "merge" && argc == 6) return merge(argv[2], argv[3], argv[4], argv[5]);
    std::fprintf(stderr, "usage: geonames_places dump OUT | merge EN KO JA OUT\n");
    return 2;
}
