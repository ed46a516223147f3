-- The 13th-salary accrual reads a company's month whole: its accrual of the month before and the
-- transfers of the month into the company.
CREATE INDEX IX_KPXF_EMP_TPROVISAO13_REF ON KPXF_EMP_TPROVISAO13 (BDCODEMP, BDREFP13);
CREATE INDEX IX_KPX_EMP_TTRANSCOL_DEST ON KPX_EMP_TTRANSCOL (BDCODEMPDEST, BDREFTRF);
