/*
 * Runs the app with the command line; its result is the exit status.
 */
#include "CKV_MediaPlayerApp.h"

int main(int argc, char** argv) {
    CKV_MediaPlayerApp app;
    return app.Run(argc, argv);
}
