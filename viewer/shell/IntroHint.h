#pragma once

#include <QLabel>

// The line under a video area's opening picture that tells what to do first
// ("Open a recording folder to play its videos"). It lies over the picture,
// at the place and in the proportions of the picture's own words, and follows
// the area's size; the main window shows it only while no recording folder is
// open.
class IntroHint : public QLabel {
    Q_OBJECT
public:
    explicit IntroHint(QWidget* videoArea);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToArea();
};
