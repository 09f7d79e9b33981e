// The functions that the viewer calls on a map page (after velmor_map.js).
// A page that starts its map differently (another centre, zoom or controls)
// defines its own initialize() after this script and calls startMap().
var geocoder = null;
var map = null;
var marker = null;
var pastPositions = [];
var track = null;
var address = '';

function startMap(lat, lon, zoom, zoomControl) {
    geocoder = new VelmorMap.Geocoder();
    map = VelmorMap.createMap('map_canvas', lat, lon, zoom, {zoomControl: zoomControl});
    marker = VelmorMap.createMarker(map, lat, lon);
    pastPositions = [];
    track = L.polyline([], {color: '#d7263d', weight: 4, opacity: 0.8}).addTo(map);
}

function initialize() {
    startMap(37.274874, 127.080403, 15, true);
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
