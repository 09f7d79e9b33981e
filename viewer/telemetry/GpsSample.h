#pragma once

// One GPS record as the viewer keeps it, in single precision.
struct GpsSample {
    float latitude = 0;   // decimal degrees, as handed to the map page
    float longitude = 0;  // decimal degrees
    float speedKmh = 0;   // ground speed in km/h
};
