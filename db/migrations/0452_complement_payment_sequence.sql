-- The sequence number of the payment of a complementary payroll among the employee's payments
-- (per competence complemented, and per service taker); empty until one is given.
ALTER TABLE KPXF_EMP_TFOLHACOMP ADD BDSEQUENCIALPGTO INTEGER;
ALTER TABLE KPXF_EMP_TFOLTOMCOMP ADD BDSEQUENCIALPGTO INTEGER;
