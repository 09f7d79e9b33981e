#pragma once

#include <QString>

// The rest of one weekday's schedule line after its first field: the second
// field and six hour/minute pairs, hour first.
struct DaySchedule {
    QString value2;
    QString hourMinute[12];
};

// The camera's settings as kept in "conf/bbox.cfg" on its card. Every value is
// the text of the file except flipMirror. Per-channel arrays: slot 0 is the
// front channel (keys "ch1..."), slot 1 the rear channel (keys "ch2..."); slots
// 2 and 3 are never used. Weekday arrays start on Sunday.
struct CameraConfig {
    QString cfgPath;      // the card's "conf/bbox.cfg", once a card was read
    QString driveLetter;  // the card's root (its mount point), where a drive letter stood
    QString version;
    QString useGps;
    QString useGsensor;
    QString recordTime;
    QString targetDir;
    QString useEventRecord;
    QString bitRate[4];
    QString width[4];
    QString height[4];
    QString frameRate[4];
    QString gopSize[4];
    QString qmax[4];
    QString qmin[4];
    QString recordType;
    QString audioEnable[4];
    QString countryCode;
    QString sensitivity;
    QString setTime;
    QString year;
    QString mon;
    QString mday;
    QString hour;
    QString min;
    QString sec;
    QString useOsd;
    QString osdColor;
    QString eventBeep;
    QString format;
    QString beepFreq;
    QString beepRatio;
    QString dst;
    QString dstFromMon;
    QString dstFromMday;
    QString dstFromHour;
    QString dstFromMin;
    QString dstToMon;
    QString dstToMday;
    QString dstToHour;
    QString dstToMin;
    int flipMirror = 0;
    QString useMotionDet[4];
    QString schedValue1[7];
    DaySchedule schedDays[7];
};
