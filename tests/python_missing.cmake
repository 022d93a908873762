# The test that stands for a Python check on a machine without Python 3: it
# fails and names what went unchecked.
message(FATAL_ERROR "python3 is missing: ${SCRIPT} was not run (install python3)")
