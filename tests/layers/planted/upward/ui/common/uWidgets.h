// a window part
