// Identifiers that the framework itself uses; res/resource.h includes them so that the
// resource script sees every identifier in one place.
#pragma once

#define IDC_STATIC            (-1)
#define ID_HELP               0xE146   // F1 in a dialog, routed to CWinApp::OnHelp
#define HID_BASE_RESOURCE     0x20000  // help context = this + the dialog's template id
#define IDS_FW_HELP_FAILED    61703    // "Failed to launch help."
#define IDS_FW_APP_TITLE      0xE000   // the application's title; without it the name is the exe's
