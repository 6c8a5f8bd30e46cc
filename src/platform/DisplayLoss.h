#pragma once

// When the connection to the X server is lost (the server ended, as at logout), calls
// `lastWords`, says so in one line on the standard error and ends the process with status 1.
// `lastWords` runs on whichever thread found the connection gone, often one of the library's
// own: it may do plain file work, nothing that needs the library.
void whenDisplayLost(void (*lastWords)());
