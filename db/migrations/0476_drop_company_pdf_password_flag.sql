-- The company's PDF password flag now lives in its payroll parameters (previous migration).
ALTER TABLE TEMPRESAS DROP CONSTRAINT CK_TEMPRESAS_SENHAPDFCOL;
ALTER TABLE TEMPRESAS DROP BDSENHAPDFCOL;
