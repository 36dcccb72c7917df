#pragma once
// Precompiled for every test executable.
#include "pch_gui.h"
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
