-- A stored self-employed calculation's verba may be frozen by hand, as the employees' are: its
-- reference and its value kept over the verba's formula. A general run recalculating it without
-- keeping it needs the right to unfreeze verbas.
ALTER TABLE KPXF_BASE_CALC_TERC_VERBAS ADD BDIGNFORREF VARCHAR(5) DEFAULT 'FALSE';
ALTER TABLE KPXF_BASE_CALC_TERC_VERBAS ADD BDIGNFORVAL VARCHAR(5) DEFAULT 'FALSE';
