// The one source of the targets that build the precompiled headers (cmake/Quelda.cmake).
