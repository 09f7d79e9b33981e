#pragma once

// Registers the map's compiled-in resources: the map pages and their script,
// Leaflet, and the offline map data. Safe to call more than once.
void initMapResources();
