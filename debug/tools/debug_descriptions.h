#pragma once
// The field descriptions of the debug components, with their inspector attributes, for the
// authoring tools (wuxing-inspect). Once, at the tool's start.
namespace wx {

void DescribeDebugComponents();

}  // namespace wx
