// Everything a program of this framework includes.
#pragma once

#include "afxfuncs.h"
#include "cstring.h"
#include "dc.h"
#include "ddx.h"
#include "dialog.h"
#include "fwres.h"
#include "menu.h"
#include "wnd.h"
#include "winapp.h"
