/* A library whose only content that matters is its version note. */
int zq_fixture_value(void) {
    return FIXTURE_VALUE;
}
