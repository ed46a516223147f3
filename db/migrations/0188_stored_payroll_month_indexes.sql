-- A company's stored normal and complementary payrolls of one month are read by company and
-- month, without the employee: the keys lead with the employee after the company and would walk
-- the company's whole past.
CREATE INDEX IX_KPXF_EMP_TFOLHANORMAL_REF ON KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDREFFN);
CREATE INDEX IX_KPXF_EMP_TFOLHACOMP_REF ON KPXF_EMP_TFOLHACOMP (BDCODEMP, BDREFFN);

-- The foreign key to the verba already indexes the detail lines on the same columns.
DROP INDEX IX_KPXF_EMP_TVERBAFN_DET;
