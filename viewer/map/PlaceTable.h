#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The populated places of the world (from GeoNames, made at build time) with
// their names in English, Korean and Japanese, indexed on a one-degree grid
// for the offline reverse geocoder and the place names of drawn tiles.
// Immutable once loaded; safe to read from several threads.
class PlaceTable {
public:
    struct Place {
        float latitude = 0;
        float longitude = 0;
        quint32 population = 0;
        float x = 0, y = 0;  // Web Mercator units, x east and y south in [0, 1]
        int line = 0;        // offset of the place's line in the table text
    };

    // Reads the table text (see the generator for its columns); false when it
    // holds no place.
    bool load(const QByteArray& table);

    int size() const { return places.size(); }
    const Place& place(int index) const { return places[index]; }

    // The nearest place within maxKm of the position, or -1; its distance in
    // km goes to *km when given.
    int nearest(double latitude, double longitude, double maxKm, double* km = nullptr) const;

    // The place's name in the language ("ko", "ja", anything else English),
    // falling back to English where the language has none.
    QString name(int index, const QString& language) const;

    // The address as the map shows it: "city, state, country" in English,
    // "country state city" in Korean and Japanese; repeated parts once.
    QString address(int index, const QString& language) const;

    // Indexes of all places, most populous first.
    const QVector<int>& byPopulation() const { return populationOrder; }

private:
    QString field(int index, int column) const;
    static int cellOf(double latitude, double longitude);

    QByteArray text;
    QVector<Place> places;
    QVector<int> populationOrder;
    // Places per one-degree cell: cellStart[c] .. cellStart[c + 1] in cellPlaces.
    QVector<int> cellStart;
    QVector<int> cellPlaces;
};
