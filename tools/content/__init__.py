# SPDX-License-Identifier: MIT
"""Orbit Sprint content generator: pictures, outlines, sheets, sounds, fonts and scene files."""
