#pragma once

// The viewer's forms name Windows fonts ("맑은 고딕", "굴림", "Meiryo UI",
// "Agency FB", Arial). Where a family is not installed, this puts fonts of the
// Debian packages in its place whose metrics fit the forms' fixed sizes, so
// that texts such as the time "00:00:00" show whole in their boxes. Call once
// before the first form is built; later calls do nothing.
void initViewerFonts();

class QWidget;

// Gives a button or a date and time field of fixed size the largest point size,
// up to the one its form gave it, at which its text shows whole; a button's
// text keeps a few pixels free at its ends (at the right end only when it is
// set to the left). Where the form's size fits, it stays. Call again after each
// change of the text (a language switch).
void fitTextToBox(QWidget* widget);
// Gives the widget back the point size the form gave it, before a fit; for
// those who change its size by the form's (the window's layout).
void restoreFormFont(QWidget* widget);
