#pragma once

// The viewer's forms name Windows fonts ("맑은 고딕", "굴림", "Meiryo UI",
// "Agency FB", Arial). Where a family is not installed, this puts fonts of the
// Debian packages in its place whose metrics fit the forms' fixed sizes, so
// that texts such as the time "00:00:00" show whole in their boxes. Call once
// before the first form is built; later calls do nothing.
void initViewerFonts();
