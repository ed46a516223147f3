-- A writer of a batch of normal payrolls asks, once per company and month, which of the batch's
-- employees have the month stored already: the month's index goes on to the employee, so that a
-- batch of a large company reads only its own range of codes.
DROP INDEX IX_KPXF_EMP_TFOLHANORMAL_REF;
CREATE INDEX IX_KPXF_EMP_TFOLHANORMAL_REF ON KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDREFFN, BDCODCOL);
