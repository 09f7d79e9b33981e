/*
 * Builds expected camera configurations for tests. defaultRecord fills every field of a record
 * with the values of a new card, and fieldsOf flattens a record into "name=value" strings in a
 * fixed order. Two records therefore compare as two lists, and a mismatch names the field that
 * differs.
 */
#pragma once

// Helpers for tests of the camera configuration: the defaults as a record and
// every field of a record as one list, so two records compare field by field.

#include <QStringList>

#include "settings/CameraConfig.h"

// The defaults of a new card, as setDefaultConfig stores them.
inline CameraConfig defaultRecord() {
    CameraConfig c;
    c.version = "1.0.0";
    c.useGps = "0";
    c.useGsensor = "1";
    c.recordTime = "120";
    c.targetDir = "/mnt/sd/recording";
    c.useEventRecord = "1";
    c.bitRate[0] = "8192";
    c.bitRate[1] = "1024";
    c.width[0] = "1280";
    c.width[1] = "720";
    c.height[0] = "720";
    c.height[1] = "480";
    for (int slot = 0; slot < 2; ++slot) {
        c.frameRate[slot] = "30";
        c.gopSize[slot] = "30";
        c.qmax[slot] = "51";
        c.qmin[slot] = "0";
        c.useMotionDet[slot] = "1";
    }
    c.recordType = "1";
    c.audioEnable[0] = "1";
    c.audioEnable[1] = "0";
    c.countryCode = "117";
    c.sensitivity = "3";
    c.setTime = "0";
    c.year = "2015";
    c.mon = c.mday = c.hour = c.min = c.sec = "01";
    c.useOsd = "1";
    c.osdColor = "0";
    c.eventBeep = "0";
    c.format = "3";
    c.beepFreq = "1000";
    c.beepRatio = "45";
    c.dst = "0";
    c.dstFromMon = "04";
    c.dstFromMday = "01";
    c.dstFromHour = c.dstFromMin = "00";
    c.dstToMon = "11";
    c.dstToMday = "01";
    c.dstToHour = c.dstToMin = "00";
    // flipMirror is numeric, unlike the other fields, which are strings; fieldsOf turns it into
    // text.
    c.flipMirror = 0;
    for (int day = 0; day < 7; ++day) {
        c.schedValue1[day] = "0";
        c.schedDays[day].value2 = "0";
        // Every hourMinute entry of every day is "00".
        for (QString& value : c.schedDays[day].hourMinute) value = "00";
    }
    return c;
}

// "name=value" for every field of the file (not the path fields), channel
// slots 0 and 1 only.
inline QStringList fieldsOf(const CameraConfig& c) {
    // The order is fixed, so equal records give equal lists entry by entry. There are 6 leading
    // fields, 9 per slot for 2 slots (18), 26 single fields and 14 per day for 7 days (98): 148
    // entries in all, e.g. "bitRate1=1024" or "hourMinute_6_11=00".
    QStringList f;
    const auto add = [&f](const char* name, const QString& value) {
        f << QString::fromLatin1(name) + "=" + value;
    };
    add("version", c.version);
    add("useGps", c.useGps);
    add("useGsensor", c.useGsensor);
    add("recordTime", c.recordTime);
    add("targetDir", c.targetDir);
    add("useEventRecord", c.useEventRecord);
    // Only channel slots 0 and 1 are listed, so any other slot never affects a comparison.
    for (int s = 0; s < 2; ++s) {
        const QByteArray n = QByteArray::number(s);
        add("bitRate" + n, c.bitRate[s]);
        add("width" + n, c.width[s]);
        add("height" + n, c.height[s]);
        add("frameRate" + n, c.frameRate[s]);
        add("gopSize" + n, c.gopSize[s]);
        add("qmax" + n, c.qmax[s]);
        add("qmin" + n, c.qmin[s]);
        add("audioEnable" + n, c.audioEnable[s]);
        add("useMotionDet" + n, c.useMotionDet[s]);
    }
    add("recordType", c.recordType);
    add("countryCode", c.countryCode);
    add("sensitivity", c.sensitivity);
    add("setTime", c.setTime);
    add("year", c.year);
    add("mon", c.mon);
    add("mday", c.mday);
    add("hour", c.hour);
    add("min", c.min);
    add("sec", c.sec);
    add("useOsd", c.useOsd);
    add("osdColor", c.osdColor);
    add("eventBeep", c.eventBeep);
    add("format", c.format);
    add("beepFreq", c.beepFreq);
    add("beepRatio", c.beepRatio);
    add("dst", c.dst);
    add("dstFromMon", c.dstFromMon);
    add("dstFromMday", c.dstFromMday);
    add("dstFromHour", c.dstFromHour);
    add("dstFromMin", c.dstFromMin);
    add("dstToMon", c.dstToMon);
    add("dstToMday", c.dstToMday);
    add("dstToHour", c.dstToHour);
    add("dstToMin", c.dstToMin);
    add("flipMirror", QString::number(c.flipMirror));
    for (int d = 0; d < 7; ++d) {
        const QByteArray n = QByteArray::number(d);
        add("schedValue1_" + n, c.schedValue1[d]);
        add("value2_" + n, c.schedDays[d].value2);
        // Entries 0 to 11 of each day's hourMinute are listed, named by day and then index.
        for (int k = 0; k < 12; ++k)
            add("hourMinute_" + n + "_" + QByteArray::number(k), c.schedDays[d].hourMinute[k]);
    }
    return f;
}
