// The pictures are compiled into the library as Qt resources (":/assets/NAME"); this file gives
// the library a source of its own for them to be linked with.
