#pragma once

// Rules of playback that need no window: positions and the time label, the
// report filter, the title band and the size toggle of the frameless window,
// the keyboard shortcuts, the search for the rear recording and the engine's
// command line. The main window applies them.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

namespace playback {

// The exit code of an engine that ended because another user holds its
// command port (the engine program's own rule).
constexpr int engineExitCommandPortHeld = 3;

// Both programs count 30 frames per second with this frame time.
constexpr double frameDurationMs = 33.33333;

// Play position of a frame index in milliseconds (truncated: frame 90 is 2999 ms).
qint64 positionMs(qint64 frame);

// Position shown for a report of the front engine: the frame's position, or the
// whole duration when the frame is the last one (frameTotal).
qint64 reportedPositionMs(qint64 frame, qint64 frameTotal, qint64 durationUs);

// "hh:mm:ss" of a position in milliseconds counted from 00:00:00.
QString timeLabelText(qint64 ms);

// The play speeds the speed buttons step through, normal first. Stepping one
// picture at a time has speed 0, which is none of them.
constexpr std::array<int, 3> speedLevels = {1, 2, 4};

// The speed one level faster or slower; a speed at that end, or one that is
// none of the levels, stays as it is.
int fasterSpeed(int speed);
int slowerSpeed(int speed);

// Drops the position reports that arrive after a seek or single step but still
// belong to the old position: a report 500 ms or more away from the expected
// position is dropped, at most five times in a row.
class PositionReportFilter {
public:
    static constexpr int maxDrops = 5;

    // No expected position, five drops available (a new recording starts).
    void reset();
    // A seek or single step to ms; the drop count left is not renewed.
    void expect(int ms);
    // True when the report at ms is to be used; a used report clears the filter.
    bool accept(qint64 ms);

    int expectedPositionMs() const { return expected; }
    int dropsLeft() const { return drops; }

private:
    int expected = -1;
    int drops = maxDrops;
};

// Whether a point in window coordinates lies in the title band by which the
// frameless window is dragged: 90 pixels high at the 1920x1080 base size,
// edges excluded.
bool isInTitleArea(int x, int y, const QSize& windowSize);

// The window follows a drag on every third mouse move only.
class DragMoveCounter {
public:
    // Counts one move event; true when the window is to be moved now.
    bool step();

private:
    int count = 0;
};

// One placement of the window by the size toggle.
struct WindowPlacement {
    QRect geometry;
    bool keepRatio;  // the G-sensor graph keeps its aspect during this step
};

// The placements of the size toggle, in order, for a window of the given height
// on a screen with the given work area: from the small 1024x576 window to the
// large size, or back.
std::vector<WindowPlacement> sizeTogglePlacements(int windowHeight, const QSize& workArea);

// True when a toggle from that height makes the window large (it shows the
// "restore" picture on its button then).
inline bool sizeToggleEnlarges(int windowHeight) { return windowHeight == 576; }

// What a key press in the main window does.
enum class KeyAction {
    TogglePlay,  // Space or the main keyboard's 0: play/pause
    Swallow,     // Left and Right arrows: accepted, nothing happens
    PassOn,      // everything else, and any key with a modifier
};
KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers);

// Time stamp "yyyy_MM_dd_hh_mm_ss" of a recording's file name, with or without
// its "u_", "e_" or "m_" prefix.
QString recordingStamp(const QString& fileName);

// The rear recording of a front recording among the file names of its folder:
// the last name in name order that holds the front's time stamp, one second
// later or one second earlier and the tag "ch1", telemetry and index files
// excepted. Returns "folder/name", or "" when there is none or the front's
// stamp is not a valid date and time.
QString rearRecordingIn(const QString& frontPath, const QStringList& folderEntries);

// The same over the files of the front recording's folder.
QString findRearRecording(const QString& frontPath);

// The engine program, next to the viewer.
QString engineProgram();

// Arguments of an engine over a video area: its screen position is the
// window's position plus the area's, its size the area's. The main (front)
// engine also gets the volume. Every engine starts held at its first picture
// and waits for its display copy to appear, so that it can be started while
// the copy is written.
QStringList engineArguments(const QRect& windowGeometry, const QRect& areaGeometry,
                            const QString& displayPath, qint64 windowId, std::optional<int> volume);

// The display copies the engines are started on: "disp0"/"disp1" in the
// temporary folder, AVI when "disp0.avi" is there, else MP4.
struct DisplayPaths {
    QString main;
    QString sub;
};
DisplayPaths engineDisplayPaths(const QString& tempFolder);
// The same, before the copies are made: AVI unless the front recording is
// an MP4 one, as its copy will be.
DisplayPaths engineDisplayPathsFor(const QString& tempFolder, const QString& frontRecording);

}  // namespace playback
