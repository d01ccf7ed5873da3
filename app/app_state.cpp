// Application-wide handles.

#include "app/app_state.h"

AppRec App;
