// A point record of a motion file written as the vessel-motion pass writes
// it: added to a record batch (motion_file::RecordBatch), which is flushed.
#pragma once
#include "vessel/motion_file.h"

namespace qtest {

inline void write_point_record(int unit, const motion_file::PointRecord& r) {
  motion_file::RecordBatch batch;
  batch.add_point_record(r);
  batch.flush(unit);
}

}  // namespace qtest
