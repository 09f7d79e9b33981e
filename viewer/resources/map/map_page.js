// The functions that the viewer calls on a map page (after velmor_map.js).
// A page that starts its map differently (another centre, zoom or controls)
// defines its own initialize() after this script and calls startMap().
var geocoder = null;
var map = null;
var marker = null;
var pastPositions = [];
var track = null;
var address = '';

function startMap(lat, lon, zoom, zoomControl, placeHints) {
    geocoder = new VelmorMap.Geocoder();
    map = VelmorMap.createMap('map_canvas', lat, lon, zoom,
                              {zoomControl: zoomControl, placeHints: placeHints});
    marker = VelmorMap.createMarker(map, lat, lon);
    pastPositions = [];
    track = L.polyline([], {color: '#d7263d', weight: 4, opacity: 0.8}).addTo(map);
}

// The map tab names the place of the position under the marker from its
// first view on, however small the view: the name wraps rather than reach the
// controls at the left, and is asked for again once the car has moved on. Its
// tiles name no place of their own, whose names a small view would cut.
var placeName = '';
var placeAskedAt = null;
var placeControlsWidth = 80;  // the zoom and navigation controls and their margin

function showPlaceName() {
    marker.unbindTooltip();
    if (!placeName) return;
    var box = document.createElement('div');
    box.textContent = placeName;
    marker.bindTooltip(box, {permanent: true, direction: 'bottom', className: 'velmor-place'});
    marker.openTooltip();
    var widest = Math.max(60, map.getSize().x - 2 * placeControlsWidth);
    if (box.offsetWidth > widest) {
        box.style.whiteSpace = 'normal';
        box.style.width = widest + 'px';
        marker.getTooltip().update();
    }
}

function namePlace(position) {
    if (!geocoder || (placeAskedAt && placeAskedAt.distanceTo(position) < 200)) return;
    placeAskedAt = position;
    geocoder.reverse(position.lat, position.lng, function (ok, results) {
        placeName = ok && results.length > 1 ? results[1].formatted_address : '';
        showPlaceName();
    });
}

function initialize() {
    startMap(37.274874, 127.080403, 15, true, false);
    map.on('resize', showPlaceName);
    namePlace(marker.getLatLng());
}

function resetdata() {
    pastPositions = [];
    if (track) track.setLatLngs([]);
    return 'reset';
}

function pan(lat, lon) {
    if (!map) return 'pan';
    var position = L.latLng(lat, lon);
    map.panTo(position);
    marker.setLatLng(position);
    pastPositions.push(position);
    track.addLatLng(position);
    // Only a page that named its first place (the map tab's) names the next.
    if (placeAskedAt) namePlace(position);
    return 'pan';
}

function find(lat, lon) {
    if (!geocoder) return 'find';
    geocoder.reverse(lat, lon, function (ok, results) {
        address = ok && results.length > 1 ? results[1].formatted_address : '';
    });
    return 'find';
}

function getaddress() {
    return address;
}
