#pragma once

// The version string shown by --version and in the settings window; CMake passes the project's.
#ifndef CROWDRIG_VERSION
#define CROWDRIG_VERSION "0.0.0"
#endif
