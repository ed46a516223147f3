-- What the normal payroll of a competence carries to the next one: the amount its net pay was
-- rounded up by (taken back in the next month) and the deductions above the earnings (deducted
-- in the next month), with the kind of calculation the overflow came from (0 normal payroll).
ALTER TABLE KPXF_EMP_TFOLHANORMAL ADD BDVALARRE NUMERIC(18,4) DEFAULT 0 NOT NULL;
ALTER TABLE KPXF_EMP_TFOLHANORMAL ADD BDVALEST NUMERIC(18,4) DEFAULT 0 NOT NULL;
ALTER TABLE KPXF_EMP_TFOLHANORMAL ADD BDTIPOEST INTEGER DEFAULT 0 NOT NULL;

-- The company's rule for the net pay of the normal payroll: the unit it is rounded up to (1,00,
-- 5,00, 10,00 ...; 0 leaves it as it is), and whether deductions above the earnings are carried
-- to the next month ('TRUE') instead of leaving a negative net.
ALTER TABLE KPXF_BASE_TEMPCALC ADD BDARREDLIQEMP NUMERIC(18,4) DEFAULT 0 NOT NULL;
ALTER TABLE KPXF_BASE_TEMPCALC ADD BDESTOUROEMP VARCHAR(5) DEFAULT 'FALSE' NOT NULL;

-- The termination preview stores its month as the normal payroll does.
ALTER TABLE KPXF_EMP_TFOLHANORMAL_PREV_RESC ADD BDVALARRE NUMERIC(18,4) DEFAULT 0 NOT NULL;
ALTER TABLE KPXF_EMP_TFOLHANORMAL_PREV_RESC ADD BDVALEST NUMERIC(18,4) DEFAULT 0 NOT NULL;
ALTER TABLE KPXF_EMP_TFOLHANORMAL_PREV_RESC ADD BDTIPOEST INTEGER DEFAULT 0 NOT NULL;
