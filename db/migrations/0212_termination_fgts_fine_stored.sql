-- The FGTS fine of a termination is stored with the payroll that pays it: the base the GRRF
-- deposits (the balance, the month's FGTS and what the month before and the 13th add) and the fine
-- on it, as the calculation showed them.
ALTER TABLE KPXF_EMP_TFOLHANORMAL ADD BDBASEMULTAFGTS NUMERIC(18,4);
ALTER TABLE KPXF_EMP_TFOLHANORMAL ADD BDMULTAFGTS NUMERIC(18,4);
ALTER TABLE KPXF_EMP_TFOLHANORMAL_PREV_RESC ADD BDBASEMULTAFGTS NUMERIC(18,4);
ALTER TABLE KPXF_EMP_TFOLHANORMAL_PREV_RESC ADD BDMULTAFGTS NUMERIC(18,4);
