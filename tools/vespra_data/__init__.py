"""Helpers shared by the VESPRA catalogue data generators in tools/."""
