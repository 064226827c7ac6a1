/* Stands in for the judging engine where only its loading is tested. */
int NewEvent(int size) { return size > 0; }
