#pragma once

// Opens the product's web page, or the address the user set as start page, in the desktop's
// browser; with no address at all the browser opens its own home page.
void PozivInterneta();
