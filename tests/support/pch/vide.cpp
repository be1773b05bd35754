// The target that builds the tests' precompiled header holds no code of its own.
