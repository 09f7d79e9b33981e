// The viewer's map service for its pages. Include it synchronously in the
// head, with the language in its query:
//   <script src="map/velmor_map.js?sensor=false&language=ko"></script>
// It loads Leaflet from beside itself and offers, once the page has loaded:
//   VelmorMap.language                      "ko", "en" or "ja"
//   VelmorMap.createMap(id, lat, lon, zoom, {zoomControl: bool, placeHints: bool})
//       a road map in the element, centred on the position, with the
//       navigation control; street tiles come from the viewer (tiles.local)
//       and are added after the page's load event (without placeHints false,
//       tiles drawn by the viewer at street zoom name the nearest place and
//       the way to it; a page that names the place itself turns them off);
//       the credits line names
//       the sources of the tiles on view, and map.velmorTilesLoaded is set
//       once the tiles on view and their credits are there
//   VelmorMap.createMarker(map, lat, lon)   a marker on the map
//   new VelmorMap.Geocoder().reverse(lat, lon, function (ok, results) {...})
//       reverse geocoding (geo.local); results[1].formatted_address is the
//       place of the position
// The page's own requests never leave the viewer: its network manager answers
// both hosts. The script sticks to the JavaScript of QtWebKit (no fetch, no
// promises).
(function () {
    var scripts = document.getElementsByTagName('script');
    var src = scripts[scripts.length - 1].src;
    var base = src.replace(/[?#].*$/, '').replace(/[^\/]*$/, '');
    var query = {};
    var pairs = (src.split('?')[1] || '').split('#')[0].split('&');
    for (var i = 0; i < pairs.length; ++i) {
        var kv = pairs[i].split('=');
        if (kv[0]) query[decodeURIComponent(kv[0])] = decodeURIComponent(kv[1] || '');
    }
    var language = query.language === 'ko' || query.language === 'ja' ? query.language : 'en';

    document.write('<link rel="stylesheet" href="' + base + 'leaflet/leaflet.css">');
    document.write('<script src="' + base + 'leaflet/leaflet.js"><\/script>');

    var VelmorMap = {
        language: language,
        tileUrl: 'http://tiles.local/{z}/{x}/{y}.png?lang=' + language,
        creditsUrl: 'http://tiles.local/credits',
        geocoderUrl: 'http://geo.local/reverse'
    };

    // The tiles on view, as "z/x/y".
    function tilesOnView(map) {
        var z = map.getZoom(), n = Math.pow(2, z), bounds = map.getPixelBounds(), tiles = [];
        var x0 = Math.floor(bounds.min.x / 256), x1 = Math.floor((bounds.max.x - 1) / 256);
        var y0 = Math.max(0, Math.floor(bounds.min.y / 256));
        var y1 = Math.min(n - 1, Math.floor((bounds.max.y - 1) / 256));
        for (var y = y0; y <= y1; ++y)
            for (var x = x0; x <= x1; ++x) tiles.push(z + '/' + (((x % n) + n) % n) + '/' + y);
        return tiles;
    }

    // The credits line names the sources of the tiles on view, as the viewer
    // answered them (plain text: a link would lead the view away from the map).
    function updateCredits(map) {
        var request = new XMLHttpRequest();
        request.open(
            'GET',
            VelmorMap.creditsUrl + '?lang=' + language + '&tiles=' + tilesOnView(map).join(','),
            false);
        try {
            request.send();
        } catch (e) {
            return;
        }
        var credits = request.status === 200 ? request.responseText : '';
        if (credits === map.velmorCredits) return;
        if (map.velmorCredits) map.attributionControl.removeAttribution(map.velmorCredits);
        map.velmorCredits = credits;
        if (credits) map.attributionControl.addAttribution(credits);
    }

    // The navigation control: four arrows in a cross that pan the map, small
    // enough to fit below the zoom buttons in the map tab's short view.
    function addNavigation(map) {
        var size = 20;
        var Navigation = L.Control.extend({
            options: {position: 'topleft'},
            onAdd: function (m) {
                var box = L.DomUtil.create('div', 'leaflet-bar velmor-navigation');
                box.style.position = 'relative';
                box.style.width = 3 * size + 'px';
                box.style.height = 3 * size + 'px';
                box.style.background = 'rgba(255, 255, 255, 0.85)';
                var arrows = [['\u25b2', 0, -1], ['\u25c0', -1, 0], ['\u25b6', 1, 0],
                              ['\u25bc', 0, 1]];
                for (var i = 0; i < arrows.length; ++i) {
                    (function (arrow) {
                        var a = L.DomUtil.create('a', '', box);
                        a.href = '#';
                        a.innerHTML = arrow[0];
                        a.style.position = 'absolute';
                        a.style.left = (arrow[1] + 1) * size + 'px';
                        a.style.top = (arrow[2] + 1) * size + 'px';
                        a.style.width = a.style.height = a.style.lineHeight = size + 'px';
                        a.style.fontSize = '12px';
                        a.style.border = 'none';
                        a.style.borderRadius = '0';
                        a.style.background = 'transparent';
                        L.DomEvent.on(a, 'click', function (e) {
                            L.DomEvent.stop(e);
                            m.panBy([arrow[1] * 100, arrow[2] * 100]);
                        });
                    })(arrows[i]);
                }
                L.DomEvent.disableClickPropagation(box);
                return box;
            }
        });
        new Navigation().addTo(map);
    }

    VelmorMap.createMap = function (id, lat, lon, zoom, options) {
        options = options || {};
        L.Icon.Default.imagePath = base + 'leaflet/images/';
        var map = L.map(id, {zoomControl: options.zoomControl !== false});
        map.setView([lat, lon], zoom);
        addNavigation(map);
        map.attributionControl.setPrefix('Leaflet');
        map.velmorTilesLoaded = false;
        // Tiles asked for inside the load event would hold the page's load
        // back until every one has come.
        setTimeout(function () {
            var url = VelmorMap.tileUrl + (options.placeHints === false ? '&hints=0' : '');
            var tiles = L.tileLayer(url, {maxZoom: 19});
            tiles.on('load', function () {
                updateCredits(map);
                map.velmorTilesLoaded = true;
            });
            tiles.addTo(map);
        }, 0);
        return map;
    };

    VelmorMap.createMarker = function (map, lat, lon) {
        return L.marker([lat, lon]).addTo(map);
    };

    VelmorMap.Geocoder = function () {};
    VelmorMap.Geocoder.prototype.reverse = function (lat, lon, callback) {
        var request = new XMLHttpRequest();
        request.open('GET', VelmorMap.geocoderUrl + '?lat=' + encodeURIComponent(lat) + '&lon=' +
                     encodeURIComponent(lon) + '&lang=' + language, true);
        request.onreadystatechange = function () {
            if (request.readyState !== 4) return;
            var ok = false, results = [];
            if (request.status === 200) {
                try {
                    var answer = JSON.parse(request.responseText);
                    ok = answer.status === 'OK';
                    results = answer.results || [];
                } catch (e) {
                    ok = false;
                }
            }
            callback(ok, results);
        };
        request.send();
    };

    window.VelmorMap = VelmorMap;
})();
