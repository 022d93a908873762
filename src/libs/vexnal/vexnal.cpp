// The dialogue, report-text and numerical library of the utility layer.
namespace vexnal {
int library_revision() { return 1; }
}  // namespace vexnal
