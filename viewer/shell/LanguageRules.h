#pragma once

// Rules of the viewer's languages that need no window: language codes from
// locale and translation file names, the pictures of each language and the
// looks of the three language buttons. The main window applies them.

#include <QString>

namespace language {

// "ko_KR" gives "ko": the name cut before its last "_"; a name without "_"
// (such as "C") gives an empty code.
QString codeOfLocaleName(const QString& localeName);

// "velmor_mediaplayer_ko.qm" gives "ko": the name without its extension, after
// the second "_".
QString codeOfTranslationFile(const QString& fileName);

// Resource path of a picture that carries words, by its built-in base name
// ("btn_capture_off.png") and a language code: the English and Japanese
// variants lie in english/ and japanese/ with "_en" or "_ja" before the
// extension; the "all" tab keeps its variants in the top folder ("_en",
// "_jp"); any other code gets the built-in picture.
QString picturePath(const QString& baseName, const QString& code);

// Style sheet of a language button: orange text when it is the language in
// use, grey otherwise (the form's own look); the name keeps a few pixels from
// the separator before it.
QString buttonStyle(bool selected);

}  // namespace language
