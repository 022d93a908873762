// The vessel and environment editor pages that the page table calls.
#pragma once
#include "pages/vessel/site_page.h"
