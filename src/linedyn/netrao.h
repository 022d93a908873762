// Report section IX: the net mooring load of all evaluated lines on the
// vessel in regular waves for one heading, four pages (maximum forces,
// maximum moments, minimum forces, minimum moments): per period the mean net
// load plus (maximum) or minus (minimum) the amplitude of its RAO, with the
// RAO's phase.  Nothing is written when LODINR is 0.
#pragma once
#include <complex>
#include <string_view>

void NETRAO(const std::complex<float>* CFXMAX, const std::complex<float>* CFYMAX, const std::complex<float>* CFZMAX,
            const std::complex<float>* CTXMAX, const std::complex<float>* CTYMAX, const std::complex<float>* CTZMAX,
            const std::complex<float>* CFXMIN, const std::complex<float>* CFYMIN, const std::complex<float>* CFZMIN,
            const std::complex<float>* CTXMIN, const std::complex<float>* CTYMIN, const std::complex<float>* CTZMIN,
            float RFXNET, float RFYNET, float RFZNET, float RTXNET, float RTYNET, float RTZNET,
            std::string_view LOWOFF, int IOUNIT, float VESANQ);
