-- The vacation accrual reads a company's month whole: its accrual of the month before and the
-- vacations paid in the month. The keys lead with the employee after the company and would walk
-- the company's whole past.
CREATE INDEX IX_KPXF_EMP_TPROVISAOFER_REF ON KPXF_EMP_TPROVISAOFERIAS (BDCODEMP, BDREFPFER);
CREATE INDEX IX_KPX_EMP_TFERIAS_PAG ON KPX_EMP_TFERIAS (BDCODEMP, BDREFPAGFE);
