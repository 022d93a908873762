// The vessel and environment editor pages that the page table calls.
#pragma once
#include "session/case_record.h"
#include "pages/vessel/current_page.h"
#include "pages/vessel/damping_page.h"
#include "pages/vessel/gyradii_page.h"
#include "pages/vessel/lowfreq_page.h"
#include "pages/vessel/particulars_page.h"
#include "pages/vessel/sea_help.h"
#include "pages/vessel/sea_pages.h"
#include "pages/vessel/site_page.h"
#include "pages/vessel/wind_page.h"
